/// Writes an object's attributes as "key:value," text: all of them, the modified ones, or those
/// whose tags are listed.
#ifndef VL_OBJECT_WRITER_H
#define VL_OBJECT_WRITER_H

#include "AttributeWriter.h"
#include "Object.h"

#include <string>

namespace vl
{

class ObjectWriter
{
public:
    /// attributes: "ALL", "" for the modified attributes, or tags each with its comma
    /// ("POSITION,SPEED,"). Clears the modified flag of every attribute written.
    static std::string write(Object& object, const std::string& attributes);

private:
    static bool
    isSelected(const Object& object, ObjectAttribute attribute, const std::string& attributes);
    static void writeAttribute(Object& object, ObjectAttribute attribute, AttributeWriter& out);
};

} // namespace vl

#endif
