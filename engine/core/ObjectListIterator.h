/// Walks an object list by index; the list must outlive the iterator.
#ifndef VL_OBJECT_LIST_ITERATOR_H
#define VL_OBJECT_LIST_ITERATOR_H

#include "ObjectList.h"

namespace vl
{

class ObjectListIterator
{
public:
    explicit ObjectListIterator(const ObjectList* p_list);

    void first();
    void next();
    bool isDone() const;

    /// The entry at the current index, or null past the end.
    Object* currentObject() const;

private:
    int index;
    const ObjectList* p_list; // not owned
};

} // namespace vl

#endif
