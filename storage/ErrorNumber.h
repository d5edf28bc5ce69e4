#pragma once

// The numbers the program's messages give failures ("Error #: N has occured", "(Error N)").
// Users quote them, so a number never changes its meaning; SafeWrite.h says which
// failure of a file gets which.
enum class ErrorNumber : int {
    None = 0,
    CannotEncode = 5, // the file's codec cannot hold a replacement
    ShellRefused = 5, // the desktop refused the call with a reason of its own
    Overflow = 6,     // larger than the size limit: "File too big!"
    OutOfMemory = 7,
    NoAssociation = 31, // the desktop has no program for the target
    FileNotFound = 53,
    DeviceIoError = 57,
    DiskFull = 61,
    PastEndOfFile = 62, // fewer bytes could be read than the file's size
    TooManyFiles = 67,
    PermissionDenied = 70,
    PathFileAccess = 75, // also: the file changed on disk since it was read
    PathNotFound = 76,
};
