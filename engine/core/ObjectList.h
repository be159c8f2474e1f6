/// A growable array of non-owning object pointers: the engine's one container of objects.
#ifndef VL_OBJECT_LIST_H
#define VL_OBJECT_LIST_H

namespace vl
{

class Object;
class ObjectListIterator;

class ObjectList
{
public:
    /// An empty list with room for one entry.
    ObjectList();

    /// Copies hold the same pointers; the objects themselves are never copied or deleted.
    ObjectList(const ObjectList& other);
    ObjectList& operator=(const ObjectList& other);
    ~ObjectList();

    /// Appends p (duplicates allowed), doubling the storage when full; -1 for null or no memory.
    int insert(Object* p);

    /// Removes the first entry equal to p, keeping the order of the rest; -1 if absent.
    int remove(Object* p);

    /// Empties the list (keeping its storage); the objects are not deleted.
    void clear();

    /// True when the list holds no entries.
    bool isEmpty() const;

    /// The number of entries in use, and how many the storage holds before it grows.
    int getCount() const;
    int getMaxCount() const;

    /// A copy of this list followed by every non-null entry of other.
    ObjectList operator+(ObjectList other) const;

private:
    int grow();
    void copyFrom(const ObjectList& other);

    int count;     // entries in use
    int max_count; // entries the storage can hold
    Object** p_obj;

    friend class ObjectListIterator;
};

} // namespace vl

#endif
