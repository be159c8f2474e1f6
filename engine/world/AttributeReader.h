/// Reads attribute text ("key:value," pairs), parsed once by match's rules: each value logged
/// as it is read, numbers that the attribute cannot hold refused with a warning.
#ifndef VL_ATTRIBUTE_READER_H
#define VL_ATTRIBUTE_READER_H

#include "KeyValueText.h"

#include <climits>
#include <memory>
#include <string>
#include <string_view>

namespace vl
{

class AttributeReader
{
public:
    /// init_origin begins every log line, for example "Object::deserialize()"; it must live as
    /// long as the reader (a literal does).
    AttributeReader(std::string text, const char* init_origin);

    /// Reads the same text, without parsing it again, under another origin.
    AttributeReader(const AttributeReader& other, const char* init_origin);

    /// The value as match gives it (white space removed); empty when the key is absent.
    std::string getValue(std::string_view key) const;

    /// The same value with the white space it was written with (leading blanks dropped).
    std::string getRawValue(std::string_view key) const;

    // Every read gives false, leaving value alone, when the key is absent or has an empty
    // value; otherwise it logs "<origin>: <key> is <value>" at level 20.

    bool readString(std::string_view key, std::string& value) const;

    /// As readString, with the value quoted in the log line.
    bool readQuoted(std::string_view key, std::string& value) const;

    /// "true" is true, anything else false.
    bool readBool(std::string_view key, bool& value) const;

    /// The leading integer part ("-0.5" reads 0, "x" reads 0); values outside min..max are
    /// refused with a warning.
    bool readInt(std::string_view key, int& value, int min = INT_MIN, int max = INT_MAX) const;

    /// The leading number ("x" reads 0); NaN, infinities and overflows are refused with a warning.
    bool readFloat(std::string_view key, float& value) const;

    /// readInt's conversion of a value read before.
    bool toInt(std::string_view key,
               const std::string& text,
               int& value,
               int min = INT_MIN,
               int max = INT_MAX) const;

    /// readFloat's conversion of a value read before.
    bool toFloat(std::string_view key, const std::string& text, float& value) const;

private:
    std::shared_ptr<const KeyValueText> p_parsed; // the one parse, shared by readers of the text
    const char* origin;
};

} // namespace vl

#endif
