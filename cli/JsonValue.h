#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace valgard {

// A JSON value that keeps the order in which object keys were added, so the
// tool's output reads in the order of the save's records. Only what the tool
// writes: null, booleans, integers, strings, arrays and objects.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;
    JsonValue(bool b) : value_(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JsonValue(T n) : value_(static_cast<std::int64_t>(n)) {}
    JsonValue(std::string s) : value_(std::move(s)) {}
    JsonValue(std::string_view s) : value_(std::string(s)) {}
    JsonValue(const char* s) : value_(std::string(s)) {}

    static JsonValue array() { JsonValue v; v.value_ = Array{}; return v; }
    static JsonValue object() { JsonValue v; v.value_ = Object{}; return v; }
    // An array of the numbers (or strings) of a range, in order.
    template <class Range>
    static JsonValue arrayOf(const Range& values)
    {
        JsonValue a = array();
        for (const auto& v : values)
            a.push(v);
        return a;
    }

    // Appends to an array.
    JsonValue& push(JsonValue v);
    // Appends a key to an object (keys are not checked for repeats).
    JsonValue& set(std::string key, JsonValue v);
    // Puts a key before the others of an object.
    JsonValue& setFirst(std::string key, JsonValue v);

    // Laid out as a top level wherever it stands: a document inside another
    // (one file's report in the list of files) reads as it does alone.
    static JsonValue block(JsonValue v)
    {
        v.block_ = true;
        return v;
    }

    // Indented text: the top level and every array of objects one entry a
    // line, anything deeper on one line, so a record reads and diffs as a line.
    // Always valid UTF-8: a byte that is not part of a well-formed sequence
    // (a file name in another encoding) is written as U+FFFD.
    std::string toText() const;

private:
    void write(std::string& out, int depth, int indent) const;
    bool isArrayOfObjects() const;

    std::variant<std::monostate, bool, std::int64_t, std::string, Array, Object> value_;
    bool block_ = false;
};

} // namespace valgard
