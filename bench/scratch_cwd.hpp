// A scratch working directory for the benchmarks that write files: made under
// /tmp and entered for the object's lifetime, then removed.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

struct scratch_cwd {
    std::string old_dir;
    std::string dir;
    scratch_cwd() {
        char cwd[4096];
        old_dir = getcwd(cwd, sizeof cwd) ? cwd : ".";
        char name[] = "/tmp/tess_bench_XXXXXX";
        dir = mkdtemp(name);
        if (chdir(dir.c_str()) != 0)
            std::abort();
    }
    ~scratch_cwd() {
        if (chdir(old_dir.c_str()) != 0)
            std::abort();
        std::system(("rm -rf " + dir).c_str());
    }
};
