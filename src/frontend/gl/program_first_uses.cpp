#include "frontend/gl/program_first_uses.h"

namespace frontend::gl {

namespace {

// GL draws on the thread that holds its context, and so does every pass.
thread_local ProgramFirstUses* inForce = nullptr;

}  // namespace

ProgramFirstUses::ProgramFirstUses(int limit) : limit_(limit), outer_(inForce) { inForce = this; }

ProgramFirstUses::~ProgramFirstUses() { inForce = outer_; }

bool ProgramFirstUses::admit() {
    ProgramFirstUses* uses = inForce;
    if (uses == nullptr) {
        return true;
    }
    if (uses->limit_ != UNLIMITED && uses->admitted_ >= uses->limit_) {
        uses->heldBack_ = true;
        return false;
    }
    ++uses->admitted_;
    return true;
}

void ProgramFirstUses::holdBack() {
    if (inForce != nullptr) {
        inForce->heldBack_ = true;
    }
}

}  // namespace frontend::gl
