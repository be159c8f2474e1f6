/// Reads an object's attributes from "key:value," text and applies them through its setters.
#ifndef VL_OBJECT_READER_H
#define VL_OBJECT_READER_H

#include "AttributeReader.h"
#include "Object.h"

#include <string>

namespace vl
{

class ObjectReader
{
public:
    /// Applies every key it knows; absent keys and values that cannot be used leave their
    /// attributes alone. Always 0.
    static int read(Object& object, std::string text);

private:
    static void readId(Object& object, const AttributeReader& in);
    static void readEvents(Object& object, const AttributeReader& in);
    static void readBox(Object& object, const AttributeReader& in);
    static void readPosition(Object& object, const AttributeReader& in);
    static void readMotion(Object& object, const AttributeReader& in);
    static void readShape(Object& object, const AttributeReader& in);
    static void readPath(Object& object, const AttributeReader& in);
};

} // namespace vl

#endif
