// The exceptions of the foundation: each carries a finished, translated message for the user.
#pragma once

#include <stdexcept>

#include "ormund/sstring.h"

// Opening a file or directory failed.
class FileOpenException : public std::runtime_error {
 public:
    explicit FileOpenException(const simple_string& message);
    explicit FileOpenException(const char* message);
    FileOpenException(const FileOpenException&) = default;
    ~FileOpenException() override;
};

// A file's contents are invalid.
class FileFormatException : public std::runtime_error {
 public:
    explicit FileFormatException(const simple_string& message);
    explicit FileFormatException(const char* message);
    FileFormatException(const FileFormatException&) = default;
    ~FileFormatException() override;
};

// A file ended before its fixed-size contents; the message names the file.
class FileTooShortException : public FileFormatException {
 public:
    explicit FileTooShortException(const simple_string& fileName);
    explicit FileTooShortException(const char* fileName);
    FileTooShortException(const FileTooShortException&) = default;
    ~FileTooShortException() override;
};

// Reading or writing failed after the file was opened.
class FileIOException : public std::runtime_error {
 public:
    explicit FileIOException(const simple_string& message);
    explicit FileIOException(const char* message);
    FileIOException(const FileIOException&) = default;
    ~FileIOException() override;
};

// Loading a picture or setting up the display failed.
class GraphicsIOException : public std::runtime_error {
 public:
    explicit GraphicsIOException(const simple_string& message);
    explicit GraphicsIOException(const char* message);
    GraphicsIOException(const GraphicsIOException&) = default;
    ~GraphicsIOException() override;
};

// An error caused by the user's input; its message is shown unchanged.
class UserException : public std::runtime_error {
 public:
    explicit UserException(const simple_string& message);
    explicit UserException(const char* message);
    UserException(const UserException&) = default;
    ~UserException() override;
};

// An invalid file-name pattern.
class FileNamePatternException : public UserException {
 public:
    explicit FileNamePatternException(const char* message);
    FileNamePatternException(const FileNamePatternException&) = default;
    ~FileNamePatternException() override;
};

// An invalid command line.
class CommandLineException : public UserException {
 public:
    explicit CommandLineException(const simple_string& message);
    CommandLineException(const CommandLineException&) = default;
    ~CommandLineException() override;
};

// Starting a subsystem failed.
class InitException : public std::runtime_error {
 public:
    explicit InitException(const simple_string& message);
    InitException(const InitException&) = default;
    ~InitException() override;
};
