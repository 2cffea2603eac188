/*
 * Turns test data into bytes and expected console lines, and runs the loader once under a fresh
 * script whose single dialog answer is the given path.
 */
#include "tests/test_support.h"

#include <dirent.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "tests/scripted_platform.h"

std::string FromHex(const char* hex)
{
    std::string bytes;
    char* end = NULL;
    for (const char* p = hex; *p != '\0'; p = end) {
        // strtol skips the blanks between bytes and moves end past the digits. When it finds none,
        // as at a trailing blank, end stays at p and the loop stops.
        const long byte = strtol(p, &end, 16);
        if (end == p) {
            break;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string NameLine(const std::string& name)
{
    return std::string("\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC = [") + name + "]\n";
}

std::string SizeLine(int width, int height)
{
    return "\x83\x72\x83\x62\x83\x67\x83\x7D\x83\x62\x83\x76\x83\x54\x83\x43\x83\x59= " +
           std::to_string(width) + " x " + std::to_string(height) + "\n";
}

// The process's open file descriptors, its listing's own among them.
static int CountOpenDescriptors()
{
    DIR* folder = opendir("/proc/self/fd");
    if (folder == NULL) {
        ADD_FAILURE() << "cannot list /proc/self/fd";
        return -1;
    }
    int count = 0;
    while (const dirent* entry = readdir(folder)) {
        // Leaves out the . and .. entries. The listing's own descriptor is in both of
        // LoadThroughDialog's counts, so it cancels out.
        count += entry->d_name[0] != '.';
    }
    closedir(folder);
    return count;
}

int LoadThroughDialog(const std::string& path, LoadedBitmap* slot)
{
    Script script;
    script.dialogAnswers = {path};
    StartScript(script);
    *slot = LoadedBitmap();
    const int descriptorsBefore = CountOpenDescriptors();
    const int loaded = LoadBitmapFile(slot);
    EXPECT_EQ(CountOpenDescriptors(), descriptorsBefore)
        << "the load of " << path << " left a file open";
    return loaded;
}
