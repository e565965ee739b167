// Streams on files of the file system.
#pragma once

#include <cstdio>

#include "io/stream.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// A Stream over a file opened with the C library's buffered file stream.
class GenericFileStream : public Stream {
   public:
    // Opens the file as the open flags say; throws FileOpenException with the system's error
    // text when it cannot be opened.
    GenericFileStream(const simple_string& name, int flags);
    ~GenericFileStream() override;

    std::size_t read(void* buffer, std::size_t n) override;
    std::size_t write(const void* buffer, std::size_t n) override;
    int getCapabilities() override;
    bool setPos(int32_t pos) override;
    int32_t getPos() override;
    int32_t getSize() override;
    int64_t getSize64() override;
    int64_t getPos64() override;
    simple_string getName() override;

    // The fopen mode for the open flags.
    static const char* getOpenMode(int flags);

   private:
    void switchTo(int op);

    std::FILE* m_file;
    simple_string m_name;
    int m_lastOp;
};

// A new GenericFileStream; throws FileOpenException with the system's text for the error.
Ptr<Stream> openFileStream(const simple_string& name, int flags);

// As openFileStream, but a FileOpenException is replaced by one whose message is the name,
// ": " and the first message; other failures pass unchanged.
Ptr<Stream> openFileStreamChecked(const simple_string& name, int flags);

// As openFileStream, but any failure gives a null Ptr.
Ptr<Stream> openFileStreamOrNull(const simple_string& name, int flags);
