// GTK 3's file chooser makes two folders in the user's home when it is built,
// though it writes nothing into them: its recent-files manager makes the folder
// of that list (~/.local/share) and its places sidebar the folder of the
// bookmarks (~/.config/gtk-3.0). No setting stops either. So the run notes which
// of those folders, and of the folders above them, are missing before the
// toolkit starts, and at its end, by exit or by a signal, takes away those that
// are still empty and gives the folder above them its modification time back: a
// home is left as it was. A folder that something has written into meanwhile is
// kept.
#include "platform/gtk/toolkit_folders.h"

#include <errno.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/posix/ending_signals.h"

namespace {

// One folder the toolkit may make, as it was found.
struct MissingFolders {
    std::vector<std::string> paths;  // the missing ones, outermost first
    std::string existingParent;      // the nearest folder above them
    struct timespec parentModified;  // its modification time then
};

std::vector<MissingFolders> missingFolders;

MissingFolders FindMissingFolders(const std::string& folder)
{
    MissingFolders missing;
    std::string path = folder;
    struct stat status;
    while (stat(path.c_str(), &status) != 0) {
        const int failure = errno;
        gchar* parent = g_path_get_dirname(path.c_str());
        const bool atTop = path == parent;
        missing.paths.insert(missing.paths.begin(), path);
        path = parent;
        g_free(parent);
        if (failure != ENOENT || atTop) {
            return MissingFolders();
        }
    }
    if (!S_ISDIR(status.st_mode)) {
        return MissingFolders();
    }
    missing.existingParent = path;
    missing.parentModified = status.st_mtim;
    return missing;
}

// Safe in a signal handler: it reads what was found, and calls only rmdir and
// utimensat.
void RemoveFoldersTheToolkitMade()
{
    for (const MissingFolders& missing : missingFolders) {
        bool removedAny = false;
        bool allGone = true;
        for (auto path = missing.paths.rbegin(); allGone && path != missing.paths.rend(); ++path) {
            if (rmdir(path->c_str()) == 0) {
                removedAny = true;
            } else if (errno != ENOENT) {
                allGone = false;  // not empty, or not ours to take away
            }
        }
        if (removedAny && allGone) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, missing.parentModified};
            utimensat(AT_FDCWD, missing.existingParent.c_str(), times, 0);
        }
    }
}

}  // namespace

void RemoveToolkitFoldersAtEnd()
{
    gchar* bookmarks = g_build_filename(g_get_user_config_dir(), "gtk-3.0", NULL);
    missingFolders.push_back(FindMissingFolders(g_get_user_data_dir()));
    missingFolders.push_back(FindMissingFolders(bookmarks));
    g_free(bookmarks);
    UndoWhenTheRunEnds(RemoveFoldersTheToolkitMade);
}
