// The JSON reader: any text becomes a value or one ContentFault line, and whatever it returns can
// be printed, copied, compared and read into every kind of record field.
#include "engine/json.h"
#include "fuzz_support.h"

#include <string>
#include <vector>

namespace {

template <class T>
void readAs(const engine::Json& object, const std::string& key) {
    T field{};
    try {
        engine::readField(object, key, field);
    } catch (const engine::ContentFault& fault) {
        fuzz::requireOneLine(fault.error().describe());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    engine::Json json;
    try {
        json = engine::parseJson("Levels/1", text);
    } catch (const engine::ContentFault& fault) {
        fuzz::requireOneLine(fault.error().describe());
        return 0;
    }
    const std::string printed = json.dump();
    const engine::Json copy = json;
    if (copy != json || engine::parseJson("Levels/1", printed) != json) {
        fuzz::fail("the value does not survive a copy or a print", printed.substr(0, fuzz::MAX_LINE_BYTES));
    }
    if (json.is_object()) {
        for (const auto& item : json.items()) {
            readAs<std::int32_t>(json, item.key());
            readAs<float>(json, item.key());
            readAs<bool>(json, item.key());
            readAs<std::string>(json, item.key());
            readAs<std::vector<std::string>>(json, item.key());
        }
    }
    return 0;
}
