#pragma once
// The programs drawn with for the first time while one of these lives, counted, and at most so
// many of them let through: a software rasteriser compiles a program's code at its first draw, a
// few milliseconds each, so a frame that should stay short lets through only a few.

namespace frontend::gl {

class ProgramFirstUses final {
public:
    static constexpr int UNLIMITED = -1;

    // In force until it ends, in place of any that was; at most `limit` first uses let through.
    explicit ProgramFirstUses(int limit = UNLIMITED);
    ~ProgramFirstUses();
    ProgramFirstUses(const ProgramFirstUses&) = delete;
    ProgramFirstUses& operator=(const ProgramFirstUses&) = delete;

    // Whether a program never drawn with may be now (counted when so); always, with none in force.
    static bool admit();
    // A program let through is not ready yet (its driver still compiles it): what it draws is left
    // out this frame, as if it had been turned away.
    static void holdBack();

    // First uses let through so far.
    int admitted() const { return admitted_; }
    // Whether one was turned away: what it draws was left out.
    bool heldBack() const { return heldBack_; }

private:
    int limit_ = UNLIMITED;
    int admitted_ = 0;
    bool heldBack_ = false;
    ProgramFirstUses* outer_ = nullptr;
};

}  // namespace frontend::gl
