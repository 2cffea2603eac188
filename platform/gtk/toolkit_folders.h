// The folders of the user's that the toolkit makes but leaves empty.
#pragma once

// Called before the toolkit starts: the folders that the file chooser makes for
// its recent-files list and its bookmarks, where they are missing now, are taken
// away again when the program exits or a signal ends it, if they are still
// empty then.
void RemoveToolkitFoldersAtEnd();
