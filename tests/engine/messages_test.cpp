/*
 * Checks how a named message sent through the engine reaches the components of the scene's main
 * object. Listeners write what they receive into one shared journal, so a test reads off who ran,
 * in which order and with what argument. The cases cover names nobody answers, arguments converted
 * or refused on the way to an operation, and records changed through a reference. A trace callback
 * and the log show what became of messages that no component ran, and the log's part depends on
 * the build type.
 */
#include "engine/engine.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

struct Record {
    int value = 0;
};

// Answers a handful of messages, noting each call with its argument.
class Listener final : public engine::MessageReceiver<Listener> {
public:
    Listener(engine::SceneObject& owner, std::vector<std::string>& journal, std::string tag)
        : MessageReceiver(owner), journal_(journal), tag_(std::move(tag)) {}

    // The table is built once, on the first call, and shared by every Listener; the tag and
    // journal belong to the instance, so two listeners on one object stay distinguishable.
    static const engine::MessageTable<Listener>& messageTable() {
        static const engine::MessageTable<Listener> table = [] {
            engine::MessageTable<Listener> t;
            t.on("ping", &Listener::ping)
                .on("delay", &Listener::delay)
                .on("count", &Listener::count)
                .on("named", &Listener::named)
                .on("bump", &Listener::bump);
            return t;
        }();
        return table;
    }

    void ping() { note("ping"); }
    // The text is cut to three characters: 2.5f prints as "2.500000" and is noted as "2.5", and an
    // integer 1 that arrives as a float is noted as "1.0", which shows that it was converted.
    void delay(float seconds) { note("delay " + std::to_string(seconds).substr(0, 3)); }
    void count(std::int32_t n) { note("count " + std::to_string(n)); }
    void named(const std::string& text) { note("named '" + text + "'"); }
    void bump(Record& record) {
        ++record.value;
        note("bump");
    }

private:
    void note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }
    // Held by reference, so several listeners append to one list and its order is the order of the
    // calls across components.
    std::vector<std::string>& journal_;
    std::string tag_;
};

struct MessagesTest : ::testing::Test {
    test::TestEngine engine;
    std::vector<std::string> journal;
    // Initialised from `engine`, so it has to stay declared after it. Creating the object does not
    // make it the main one; SetUp does that.
    engine::SceneObject& main = engine->scene().createObject("main");

    void SetUp() override { engine->scene().setMainObject(main); }
    void send(std::string_view name, const engine::MessageArg& arg = {}) { engine->messages().send(name, arg); }
};

TEST_F(MessagesTest, AnUnknownNameDoesNothing) {
    main.addComponent<Listener>(journal, "a");
    send("noSuchOperation");
    send("noSuchOperation", 3.0f);
    EXPECT_TRUE(journal.empty());
}

// A scene that names no main object calls nobody, not even a component that answers the name.
TEST_F(MessagesTest, NoMainObjectDoesNothing) {
    test::TestEngine bare;
    std::vector<std::string> heard;
    // The object is called "main" but setMainObject is not called for it, so the name alone must
    // not be enough to receive.
    bare->scene().createObject("main").addComponent<Listener>(heard, "unnamed");
    bare->messages().send("ping");
    EXPECT_TRUE(heard.empty());
}

TEST_F(MessagesTest, EveryComponentOfTheMainObjectRunsInComponentOrder) {
    main.addComponent<Listener>(journal, "a");
    main.addComponent<Listener>(journal, "b");
    send("ping");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:ping", "b:ping"}));
}

TEST_F(MessagesTest, ComponentsOnOtherObjectsNeverReceive) {
    engine::SceneObject& other = engine->scene().createObject("other");
    other.addComponent<Listener>(journal, "other");
    send("ping");
    EXPECT_TRUE(journal.empty());
}

// One message with its argument and the journal it should leave. An empty `expected` means the
// operation must not run at all, rather than run with a default value.
struct ArgumentCase {
    const char* name;
    const char* message;
    engine::MessageArg arg;
    std::vector<std::string> expected;
};

class MessageArguments : public MessagesTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(MessageArguments, AreAdaptedToTheOperation) {
    main.addComponent<Listener>(journal, "a");
    send(GetParam().message, GetParam().arg);
    EXPECT_EQ(journal, GetParam().expected);
}

// An argument is dropped for an operation that takes none, and an integer widens to a float. Text
// is not parsed into a number, and an operation that wants text is not called when nothing was
// sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageArguments,
    ::testing::Values(ArgumentCase{"OneArgumentToNoArgumentOperation", "ping", std::string(""), {"a:ping"}},
                      ArgumentCase{"FloatToFloat", "delay", 2.5f, {"a:delay 2.5"}},
                      ArgumentCase{"IntToFloat", "delay", std::int32_t{1}, {"a:delay 1.0"}},
                      ArgumentCase{"IntToInt", "count", std::int32_t{7}, {"a:count 7"}},
                      ArgumentCase{"TextToText", "named", std::string("Levels/3"), {"a:named 'Levels/3'"}},
                      ArgumentCase{"NothingToTextIsNotDelivered", "named", {}, {}},
                      ArgumentCase{"TextToFloatIsNotDelivered", "delay", std::string("soon"), {}}),
    [](const auto& row) { return std::string(row.param.name); });

// Two listeners each add one to the same record, so it goes from 0 to 2; had each been given a
// copy, it would still be 0.
TEST_F(MessagesTest, ARecordPassesByReferenceAndTheReceiverChangesIt) {
    main.addComponent<Listener>(journal, "a");
    main.addComponent<Listener>(journal, "b");
    Record record;
    send("bump", engine::recordArg(record));
    EXPECT_EQ(record.value, 2) << "both receivers saw the sender's own record";
}

TEST_F(MessagesTest, ARecordOfAnotherTypeIsNotDelivered) {
    main.addComponent<Listener>(journal, "a");
    // An int wrapped as a record differs in type from the Record that `bump` takes, so the call
    // must be refused and not reinterpret the int's memory.
    int notARecord = 0;
    send("bump", engine::recordArg(notARecord));
    EXPECT_TRUE(journal.empty());
}

// No component is added here, so the trace has to be told of messages that nobody handles as well.
TEST_F(MessagesTest, TheTraceSeesEveryMessageInOrder) {
    std::vector<std::string> traced;
    engine->messages().setTrace([&](std::string_view name) { traced.emplace_back(name); });
    send("first");
    send("second", 1.0f);
    EXPECT_EQ(traced, (std::vector<std::string>{"first", "second"}));
}

// Debug builds name a message that nobody ran; release builds stay silent.
#ifdef NDEBUG
constexpr bool REPORTS_UNHANDLED = false;
#else
constexpr bool REPORTS_UNHANDLED = true;
#endif

// Picks out lines by the fixed part of the report, so other things the engine logs do not disturb
// the comparison.
std::vector<std::string> unhandledLines(const std::vector<std::string>& log) {
    std::vector<std::string> found;
    for (const std::string& line : log) {
        if (line.find("no component of the main object handles it") != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// Lets one table of cases serve both build types: the expected lines stand in a debug build and
// become an empty list in a release build.
std::vector<std::string> reported(std::vector<std::string> lines) { return REPORTS_UNHANDLED ? lines : std::vector<std::string>{}; }

struct UnhandledCase {
    const char* name;
    const char* message;
    engine::MessageArg arg;
    bool mainObject;
    std::vector<std::string> expected;
};

class UnhandledMessages : public ::testing::TestWithParam<UnhandledCase> {};

TEST_P(UnhandledMessages, WriteOneLineNamingTheMessageInADebugBuild) {
    const UnhandledCase& c = GetParam();
    test::TestEngine engine;
    std::vector<std::string> journal;
    engine::SceneObject& main = engine->scene().createObject("main");
    // Two components that both fail to answer must still lead to one line for the message, not one
    // for each component.
    main.addComponent<Listener>(journal, "a");
    main.addComponent<Listener>(journal, "b");
    if (c.mainObject) {
        engine->scene().setMainObject(main);
    }
    engine->messages().send(c.message, c.arg);
    EXPECT_EQ(unhandledLines(engine.log()), reported(c.expected));
}

// The float sent to `count` expects no line, since a float is accepted where an integer is taken.
// The text sent to `delay` is reported just like an unknown name: what counts is that nothing ran,
// not that the name exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnhandledMessages,
    ::testing::Values(
        UnhandledCase{"RunByEveryComponent", "ping", {}, true, {}},
        UnhandledCase{"FloatTakenAsInt", "count", 3.0f, true, {}},
        UnhandledCase{"NoSuchOperation", "noSuchOperation", {}, true,
                      {"message \"noSuchOperation\": no component of the main object handles it"}},
        UnhandledCase{"ArgumentNoOperationTakes", "delay", std::string("soon"), true,
                      {"message \"delay\": no component of the main object handles it"}},
        UnhandledCase{"NoMainObject", "ping", {}, false, {"message \"ping\": no component of the main object handles it"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
