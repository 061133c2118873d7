#include "GlpkGuard.h"

#include <glpk.h>

#include <csetjmp>
#include <cstring>
#include <utility>

namespace UZadacha {

namespace {

    // The innermost guarded call's way back, the text GLPK printed within it and whether an
    // error took the environment.
    thread_local std::jmp_buf* t_return = nullptr;
    thread_local std::string t_printed;
    thread_local bool t_lost = false;

    constexpr std::size_t printedKept = 2000;

    void onError(void* /*info*/)
    {
        if (t_return != nullptr)
            std::longjmp(*t_return, 1);
        // Outside a guarded call GLPK aborts as it always did.
    }

    // GLPK's printing goes nowhere (standard output may carry a tour); within a guarded call
    // it is kept to explain an error.
    int onPrint(void* /*info*/, const char* text)
    {
        if (t_return != nullptr && t_printed.size() < printedKept)
            t_printed += text;
        return 1;
    }

    std::string trimmed(std::string text)
    {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text.empty() ? std::string("GLPK failed") : text;
    }

} // namespace

GlpkError::GlpkError(std::string message)
    : SolverError(trimmed(std::move(message)))
    , m_outOfMemory(std::strstr(what(), "memory") != nullptr)
{
}

void GuardedGlpk(void (*call)(void*), void* context)
{
    std::jmp_buf back;
    std::jmp_buf* const outer = t_return;
    glp_error_hook(&onError, nullptr);
    glp_term_hook(&onPrint, nullptr);
    t_return = &back;
    if (setjmp(back) == 0) {
        call(context);
        t_return = outer;
        return;
    }
    t_return = outer;
    std::string printed = std::move(t_printed);
    t_printed.clear();
    // The environment is in no state to go on: GLPK asks for it to be freed whole.
    glp_free_env();
    t_lost = true;
    throw GlpkError(std::move(printed));
}

bool GlpkEnvironmentLost() { return t_lost; }

GlpkThread::GlpkThread() { t_lost = false; }

GlpkThread::~GlpkThread()
{
    glp_free_env();
    t_lost = false;
}

bool GlpkIsThreadSafe()
{
    const char* const storage = glp_config("TLS");
    return storage != nullptr && *storage != '\0';
}

void LimitGlpkMemory(int mebibytes)
{
    Glpk([&] { glp_mem_limit(mebibytes); });
}

} // namespace UZadacha
