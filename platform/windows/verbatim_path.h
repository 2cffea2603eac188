// Paths that Win32's path rules would turn into another file's.
#pragma once

#include <windows.h>

#include <string>

// true when a component of path ends in a dot or a space: the path rules drop
// those, so "x.bmp." opens x.bmp, and "dir.\a.bmp" dir\a.bmp. "." and ".."
// are folders, not names ending in a dot.
bool EndsAComponentInDotOrSpace(const WCHAR* path);

// The full path (a drive's, C:\..., or a share's, \\server\share\...) in the
// form that the system passes on as it is, without those rules: \\?\C:\...,
// \\?\UNC\server\share\..., with each / as \. A path already in that form is
// given back unchanged.
std::wstring VerbatimPath(const WCHAR* path);
