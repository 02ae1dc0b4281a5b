#pragma once
// Decouple who sends a message from who handles it: an operation's name and at most one argument,
// delivered to every component of the main object whose class lists an operation of that name.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>

namespace engine {

// A record passed by reference: the receiver sees and may change the sender's own record.
struct RecordRef {
    void* record = nullptr;
    std::type_index type = typeid(void);
};

using MessageArg = std::variant<std::monostate, float, std::int32_t, std::string, RecordRef>;

template <class R>
MessageArg recordArg(R& record) {
    return RecordRef{&record, typeid(R)};
}

// The table of name -> operation of one component class, declared once per class.
// The engine adapts the argument: an operation without parameter runs whatever was sent; a numeric
// parameter takes a float or an int; a text or record parameter runs only when one of its type came.
template <class Self>
class MessageTable {
public:
    MessageTable& on(std::string_view name, void (Self::*op)()) {
        entries_[std::string(name)] = [op](Self& self, const MessageArg&) {
            (self.*op)();
            return true;
        };
        return *this;
    }
    MessageTable& on(std::string_view name, void (Self::*op)(float)) {
        entries_[std::string(name)] = [op](Self& self, const MessageArg& arg) {
            if (const auto* f = std::get_if<float>(&arg)) {
                (self.*op)(*f);
            } else if (const auto* i = std::get_if<std::int32_t>(&arg)) {
                (self.*op)(static_cast<float>(*i));
            } else {
                return false;
            }
            return true;
        };
        return *this;
    }
    MessageTable& on(std::string_view name, void (Self::*op)(std::int32_t)) {
        entries_[std::string(name)] = [op](Self& self, const MessageArg& arg) {
            if (const auto* i = std::get_if<std::int32_t>(&arg)) {
                (self.*op)(*i);
            } else if (const auto* f = std::get_if<float>(&arg)) {
                (self.*op)(static_cast<std::int32_t>(*f));
            } else {
                return false;
            }
            return true;
        };
        return *this;
    }
    MessageTable& on(std::string_view name, void (Self::*op)(const std::string&)) {
        entries_[std::string(name)] = [op](Self& self, const MessageArg& arg) {
            const auto* text = std::get_if<std::string>(&arg);
            if (text == nullptr) {
                return false;
            }
            (self.*op)(*text);
            return true;
        };
        return *this;
    }
    template <class R>
    MessageTable& on(std::string_view name, void (Self::*op)(R&)) {
        entries_[std::string(name)] = [op](Self& self, const MessageArg& arg) {
            const auto* ref = std::get_if<RecordRef>(&arg);
            if (ref == nullptr || ref->type != typeid(R)) {
                return false;
            }
            (self.*op)(*static_cast<R*>(ref->record));
            return true;
        };
        return *this;
    }

    bool dispatch(Self& self, std::string_view name, const MessageArg& arg) const {
        const auto entry = entries_.find(std::string(name));
        return entry != entries_.end() && entry->second(self, arg);
    }

private:
    std::unordered_map<std::string, std::function<bool(Self&, const MessageArg&)>> entries_;
};

class Log;
class Scene;

// Finds the main object at the moment of sending and calls its components in their order. In a
// debug build a message that no component runs (no operation of that name, or none that takes
// the argument sent) writes one line to the log, so a misspelt name does not go unseen.
class MessageBus {
public:
    MessageBus(Scene& scene, Log& log) : scene_(scene), log_(log) {}

    void send(std::string_view name, const MessageArg& arg = {});

    // Called with every message name before it is delivered (the --trace output).
    void setTrace(std::function<void(std::string_view)> trace) { trace_ = std::move(trace); }

private:
    Scene& scene_;
    Log& log_;
    std::function<void(std::string_view)> trace_;
};

}  // namespace engine
