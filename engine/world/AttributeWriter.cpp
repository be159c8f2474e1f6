/// Value formats of attribute text.
#include "AttributeWriter.h"

#include <cstdio>

namespace vl
{

void AttributeWriter::addInt(const std::string& key, int value)
{
    addString(key, std::to_string(value));
}

void AttributeWriter::addFloat(const std::string& key, float value)
{
    addString(key, formatFloat(value));
}

void AttributeWriter::addBool(const std::string& key, bool value)
{
    // These are the spellings AttributeReader::readBool relies on, where anything but "true" reads
    // as false.
    addString(key, value ? "true" : "false");
}

// Nothing is escaped: a comma in value would end the pair for a reader, and a colon would cut the
// value short.
void AttributeWriter::addString(const std::string& key, const std::string& value)
{
    text += key;
    text += ':';
    text += value;
    text += ',';
}

void AttributeWriter::addPairs(const std::string& pairs)
{
    // Appended as it stands, so pairs must bring its own closing comma, or the next key runs into
    // its last value.
    text += pairs;
}

std::string AttributeWriter::getText() const
{
    return text;
}

std::string AttributeWriter::formatFloat(float value)
{
    char buffer[32]; // "%g" needs at most 13 characters ("-1.17549e-38")
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

} // namespace vl
