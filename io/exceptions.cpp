// The exceptions of the foundation.
#include "io/exceptions.h"

#include "io/translate.h"
#include "ormund/format.h"

// The string overloads of these classes go through c_str() to the std::runtime_error constructor,
// which keeps its own copy of the text. The argument may therefore be a temporary that dies right
// after the throw. What what() returns ends at the first zero byte of the string.
FileOpenException::FileOpenException(const simple_string& message) : std::runtime_error(message.c_str()) {}
FileOpenException::FileOpenException(const char* message) : std::runtime_error(message) {}
FileOpenException::~FileOpenException() = default;

FileFormatException::FileFormatException(const simple_string& message) : std::runtime_error(message.c_str())
{
}
FileFormatException::FileFormatException(const char* message) : std::runtime_error(message) {}
FileFormatException::~FileFormatException() = default;

// Unlike its base class, this constructor takes a file name and builds the message itself, so
// callers must not pass a finished sentence. With an untranslated format, "a.dat" gives "File
// `a.dat' is too short". The text is looked up while the exception is being constructed.
FileTooShortException::FileTooShortException(const simple_string& fileName)
    : FileFormatException(formatText(translate("File `%s' is too short"), fileName))
{
}
FileTooShortException::FileTooShortException(const char* fileName)
    : FileFormatException(formatText(translate("File `%s' is too short"), fileName))
{
}
FileTooShortException::~FileTooShortException() = default;

FileIOException::FileIOException(const simple_string& message) : std::runtime_error(message.c_str()) {}
FileIOException::FileIOException(const char* message) : std::runtime_error(message) {}
FileIOException::~FileIOException() = default;

GraphicsIOException::GraphicsIOException(const simple_string& message) : std::runtime_error(message.c_str())
{
}
GraphicsIOException::GraphicsIOException(const char* message) : std::runtime_error(message) {}
GraphicsIOException::~GraphicsIOException() = default;

UserException::UserException(const simple_string& message) : std::runtime_error(message.c_str()) {}
UserException::UserException(const char* message) : std::runtime_error(message) {}
UserException::~UserException() = default;

// Going through UserException means that a handler for that class catches this one too, so a more
// specific handler has to come before it.
FileNamePatternException::FileNamePatternException(const char* message) : UserException(message) {}
FileNamePatternException::~FileNamePatternException() = default;

CommandLineException::CommandLineException(const simple_string& message) : UserException(message) {}
CommandLineException::~CommandLineException() = default;

// This derives directly from std::runtime_error, so a handler for UserException does not catch it.
InitException::InitException(const simple_string& message) : std::runtime_error(message.c_str()) {}
InitException::~InitException() = default;
