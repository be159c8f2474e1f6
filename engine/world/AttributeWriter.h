/// Builds attribute text: "key:value," pairs with the engine's value formats.
#ifndef VL_ATTRIBUTE_WRITER_H
#define VL_ATTRIBUTE_WRITER_H

#include <string>

namespace vl
{

class AttributeWriter
{
public:
    void addInt(const std::string& key, int value);

    /// Six significant digits at most, without trailing zeros: 1, 0.99, -0.5, 0.333333, 1e+07.
    void addFloat(const std::string& key, float value);

    /// "true" or "false".
    void addBool(const std::string& key, bool value);
    void addString(const std::string& key, const std::string& value);

    /// Pairs already written by another writer.
    void addPairs(const std::string& pairs);

    std::string getText() const;

    static std::string formatFloat(float value);

private:
    std::string text;
};

} // namespace vl

#endif
