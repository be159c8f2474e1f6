/// Reads attribute text ("key:value," pairs), parsed once by match's rules: each value logged
/// as it is read, numbers that the attribute cannot hold refused with a warning.
#ifndef VL_ATTRIBUTE_READER_H
#define VL_ATTRIBUTE_READER_H

#include "KeyValueText.h"

#include <climits>
#include <memory>
#include <string>

namespace vl
{

class AttributeReader
{
public:
    /// init_origin begins every log line, for example "Object::deserialize()".
    AttributeReader(std::string text, std::string init_origin);

    /// Reads the same text, without parsing it again, under another origin.
    AttributeReader(const AttributeReader& other, std::string init_origin);

    /// The value as match gives it (white space removed); empty when the key is absent.
    std::string getValue(const std::string& key) const;

    /// The same value with the white space it was written with (leading blanks dropped).
    std::string getRawValue(const std::string& key) const;

    // Every read gives false, leaving value alone, when the key is absent or has an empty
    // value; otherwise it logs "<origin>: <key> is <value>" at level 20.

    bool readString(const std::string& key, std::string& value) const;

    /// As readString, with the value quoted in the log line.
    bool readQuoted(const std::string& key, std::string& value) const;

    /// "true" is true, anything else false.
    bool readBool(const std::string& key, bool& value) const;

    /// The leading integer part ("-0.5" reads 0, "x" reads 0); values outside min..max are
    /// refused with a warning.
    bool readInt(const std::string& key, int& value, int min = INT_MIN, int max = INT_MAX) const;

    /// The leading number ("x" reads 0); NaN, infinities and overflows are refused with a warning.
    bool readFloat(const std::string& key, float& value) const;

    /// readInt's conversion of a value read before.
    bool toInt(const std::string& key,
               const std::string& text,
               int& value,
               int min = INT_MIN,
               int max = INT_MAX) const;

    /// readFloat's conversion of a value read before.
    bool toFloat(const std::string& key, const std::string& text, float& value) const;

private:
    // The text and its one parse, made together and shared by the readers of the same text.
    struct Parsed
    {
        explicit Parsed(std::string new_raw);
        std::string raw;     // as given, for raw values
        KeyValueText values; // its one parse
    };

    std::shared_ptr<const Parsed> p_parsed;
    std::string origin;
};

} // namespace vl

#endif
