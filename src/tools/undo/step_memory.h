#pragma once

#include <cstddef>

namespace halvo {

// What an undo step keeps in memory, so that the edit session can hold the
// whole stack to a budget: bytes() counts it, Release() frees it once the
// step can no longer be undone, Seal() tells it that another step went on
// top of it (so that it will take no other into itself) and may keep less.
class CStepMemory {
public:
    virtual std::size_t bytes() const = 0;
    virtual void Release() = 0;
    virtual void Seal() {}

protected:
    ~CStepMemory() = default;
};

// Empties a container and gives its memory back (assigning {} keeps it).
template <typename C>
void FreeMemory(C& c)
{
    C().swap(c);
}

} // namespace halvo
