#pragma once

// A disk that fills up halfway, for the tests that write: while it lives, no file of this
// process may pass `bytes`, and a write past that fails (EFBIG) instead of ending the process.

#include <sys/resource.h>

#include <csignal>

class LimiteDeTamano {
public:
    explicit LimiteDeTamano(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes);
        rlimit limite = antes;
        limite.rlim_cur = bytes;
        std::signal(SIGXFSZ, SIG_IGN);
        puesto = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDeTamano() {
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    LimiteDeTamano(const LimiteDeTamano&) = delete;
    LimiteDeTamano& operator=(const LimiteDeTamano&) = delete;
    bool puesto = false;

private:
    rlimit antes{};
};
