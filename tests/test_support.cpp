/*
 * Helpers shared by the tests: they build expected output lines, turn hex text into bytes, and run
 * a single load under a fresh script while checking that it leaves no file open.
 */
#include "tests/test_support.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "bitmap/bitmap_messages.h"
#include "tests/scripted_platform.h"

std::string FromHex(const char* hex)
{
    std::string bytes;
    char* end = NULL;
    for (const char* p = hex; *p != '\0'; p = end) {
        const long byte = strtol(p, &end, 16);
        // No digits were found, as with trailing spaces, so the text ends here. Bytes need spaces
        // between them: "42 4D" gives two, "424D" only one.
        if (end == p) {
            break;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// The lines from the loader's own formats, whose bytes tests/texts_test.cpp pins.
std::string NameLine(const std::string& name)
{
    std::string line = kNameLineFormat;
    return line.replace(line.find("%s"), 2, name);
}

std::string SizeLine(int width, int height)
{
    // Room for two numbers of up to 11 characters, as in -2147483648, besides the format and its
    // terminating null.
    char line[sizeof kSizeLineFormat + 2 * 11];
    snprintf(line, sizeof line, kSizeLineFormat, width, height);
    return line;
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
        // Skips the "." and ".." entries. The listing's own descriptor is in both counts, so it
        // cancels out.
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
