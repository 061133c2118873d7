#pragma once

// GLPK ends the whole process when it meets an error of its own (memory exhausted, a broken
// basis): its calls here run under a hook that turns such an error into an exception of the
// calling thread instead.

#include "core/SolverErrors.h"

#include <string>
#include <type_traits>

namespace UZadacha {

// GLPK's own error, with the text it gave.
class GlpkError : public SolverError {
public:
    explicit GlpkError(std::string message);
    // Whether GLPK ran out of memory (or of the limit set on it).
    bool outOfMemory() const { return m_outOfMemory; }

private:
    bool m_outOfMemory;
};

// Runs `call(context)`; an error GLPK meets inside frees GLPK's environment on this thread
// (every problem the thread made goes with it) and is thrown as GlpkError. `call` must hold no
// object with a destructor of its own: the error leaves it by a long jump.
void GuardedGlpk(void (*call)(void*), void* context);

template <typename Call> void Glpk(Call&& call)
{
    using Target = std::remove_reference_t<Call>;
    GuardedGlpk(
        [](void* context) { (*static_cast<Target*>(context))(); }, static_cast<void*>(&call));
}

// Whether this thread's environment was freed by an error since the last GlpkThread began:
// its problems are gone, and deleting them again would be a fault.
bool GlpkEnvironmentLost();

// GLPK's environment of one thread, for as long as it runs problems: freed at the end, since a
// worker thread ends after its run.
class GlpkThread {
public:
    GlpkThread();
    GlpkThread(const GlpkThread&) = delete;
    GlpkThread& operator=(const GlpkThread&) = delete;
    ~GlpkThread();
};

// Whether GLPK keeps its environment per thread, so that threads may each run their own
// problems at once.
bool GlpkIsThreadSafe();

// Caps the memory GLPK may take on the calling thread, in mebibytes, until its environment is
// freed (at the end of the next run): for trying out what happens when it runs out.
void LimitGlpkMemory(int mebibytes);

} // namespace UZadacha
