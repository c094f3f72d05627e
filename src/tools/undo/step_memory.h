#pragma once

#include <cstddef>

namespace halvo {

// What an undo step keeps in memory, so that the edit session can hold the
// whole stack to a budget: bytes() counts it, Release() frees it once the
// step can no longer be undone.
class CStepMemory {
public:
    virtual std::size_t bytes() const = 0;
    virtual void Release() = 0;

protected:
    ~CStepMemory() = default;
};

} // namespace halvo
