// Runs files through the loader harness without libFuzzer: every file named,
// and every file under every folder named, in name order. Prints each fault and
// one summary line; exits 1 on any fault, on a file it cannot read, or when it
// found no file at all. A sanitizer's report ends the run at once; the file it
// came from is named first.
#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/loader_harness.h"

// Present only in a build with a sanitizer, which calls it before it ends the
// process with a report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

struct ReplayTally {
    int files;
    int loaded;
    int refused;
    int skipped;
    int faults;
    int unreadable;
};

ReplayTally tally;
const char* currentFile = "";

void NameTheFileThatDied()
{
    fprintf(stderr, "replay_bitmap_loader: the report above came from %s\n", currentFile);
}

int ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (file == NULL) {
        return 0;
    }
    uint8_t buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes->insert(bytes->end(), buffer, buffer + got);
    }
    const int ok = !ferror(file);
    fclose(file);
    return ok;
}

void ReplayFile(const std::string& path, off_t length)
{
    ++tally.files;
    if (static_cast<uint64_t>(length) > kHarnessInputLimit) {
        ++tally.skipped;
        return;
    }
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, &bytes)) {
        ++tally.unreadable;
        fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return;
    }
    currentFile = path.c_str();
    const HarnessResult result = RunLoaderHarness(bytes.data(), bytes.size());
    currentFile = "";
    switch (result.outcome) {
    case kHarnessLoaded: ++tally.loaded; break;
    case kHarnessRefused: ++tally.refused; break;
    case kHarnessSkipped: ++tally.skipped; break;
    case kHarnessFault:
        ++tally.faults;
        fprintf(stderr, "%s: fault: %s\n", path.c_str(), result.fault);
        break;
    }
}

void ReplayPath(const std::string& path);

void ReplayFolder(const std::string& folder)
{
    DIR* directory = opendir(folder.c_str());
    if (directory == NULL) {
        ++tally.unreadable;
        fprintf(stderr, "%s: cannot be listed\n", folder.c_str());
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(directory)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
            names.push_back(entry->d_name);
        }
    }
    closedir(directory);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        ReplayPath(folder + "/" + name);
    }
}

void ReplayPath(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        ++tally.unreadable;
        fprintf(stderr, "%s: not found\n", path.c_str());
    } else if (S_ISDIR(status.st_mode)) {
        ReplayFolder(path);
    } else {
        ReplayFile(path, status.st_size);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s FILE|FOLDER...\n", argv[0]);
        return 2;
    }
    if (__sanitizer_set_death_callback != NULL) {
        __sanitizer_set_death_callback(NameTheFileThatDied);
    }
    for (int i = 1; i < argc; ++i) {
        ReplayPath(argv[i]);
    }
    printf("replayed %d files: %d loaded, %d refused, %d skipped, %d faults, %d unreadable\n",
           tally.files, tally.loaded, tally.refused, tally.skipped, tally.faults, tally.unreadable);
    return tally.files > 0 && tally.faults == 0 && tally.unreadable == 0 ? 0 : 1;
}
