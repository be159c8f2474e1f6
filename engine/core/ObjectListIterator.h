/// Walks an object list by index; the list must outlive the iterator.
#ifndef VL_OBJECT_LIST_ITERATOR_H
#define VL_OBJECT_LIST_ITERATOR_H

#include "ObjectList.h"

namespace vl
{

class ObjectListIterator
{
public:
    /// Starts at the list's first entry.
    explicit ObjectListIterator(const ObjectList* p_list);

    /// Back to the first entry.
    void first();

    /// To the next entry; stays put once past the end.
    void next();

    /// True once past the last entry (the count is read anew, so removals are seen).
    bool isDone() const;

    /// The entry at the current index, or null past the end.
    Object* currentObject() const;

private:
    int index;
    const ObjectList* p_list; // not owned
};

} // namespace vl

#endif
