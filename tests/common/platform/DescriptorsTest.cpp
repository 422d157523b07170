// Owning a descriptor, reading a file in pieces and waking a waiting thread.

#include "common/platform/FileDescriptor.h"
#include "common/platform/FileReader.h"
#include "common/platform/WakeSignal.h"
#include "support/ProgramDirFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

using testsupport::ProgramDirFixture;
using testsupport::WriteBytes;

namespace {

// F_GETFD fails with -1 for a descriptor that is not open, so this tells a closed number from an
// open one without changing it.
bool isOpenDescriptor(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

// Polls with a zero timeout, so it reports the current state without waiting.
bool isReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

TEST(FileDescriptorTest, ClosesWhatItOwnsOnceAndHandsItOnWhenMoved) {
    int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        platform::FileDescriptor first(fd);
        // Moving leaves the source empty. The descriptor is closed once, when its last owner
        // leaves the scope.
        platform::FileDescriptor second(std::move(first));
        EXPECT_FALSE(first.isOpen());
        EXPECT_EQ(second.get(), fd);
        platform::FileDescriptor third;
        third = std::move(second);
        EXPECT_EQ(third.get(), fd);
        EXPECT_TRUE(isOpenDescriptor(fd));
    }
    EXPECT_FALSE(isOpenDescriptor(fd));

    fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int other = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    platform::FileDescriptor owner(fd);
    // reset closes the descriptor held before taking the new one. reset() with no argument closes
    // it and leaves -1.
    owner.reset(other);
    EXPECT_FALSE(isOpenDescriptor(fd));
    EXPECT_EQ(owner.get(), other);
    owner.reset();
    EXPECT_FALSE(isOpenDescriptor(other));
    EXPECT_EQ(owner.get(), -1);
}

class FileReaderTest : public ProgramDirFixture {};

TEST_F(FileReaderTest, ReadsAFileInPiecesAndTheRestIntoAGrowingBuffer) {
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
        // i * 7 wraps when cast to char, so the file holds varied byte values rather than a
        // repeated run.
        bytes += static_cast<char>(i * 7);
    }
    WriteBytes(path("Datei.bin"), QByteArray::fromStdString(bytes));

    platform::FileReader reader(path("Datei.bin"));
    ASSERT_TRUE(reader.isOpen());
    EXPECT_TRUE(reader.isRegularFile());
    char piece[10];
    ASSERT_EQ(reader.readPiece(piece, sizeof piece), 10);
    EXPECT_EQ(std::string(piece, 10), bytes.substr(0, 10));
    std::string buffer = "alt";
    // readRest continues after the 10 bytes already read and returns their count. The buffer may
    // end up longer than that count, so only its head is compared.
    ASSERT_EQ(reader.readRest(buffer), bytes.size() - 10);
    EXPECT_EQ(buffer.substr(0, bytes.size() - 10), bytes.substr(10));
    EXPECT_EQ(reader.readPiece(piece, sizeof piece), 0) << "at the end";
    EXPECT_EQ(reader.readRest(buffer), 0u);

    // A buffer already large enough is used as it is.
    platform::FileReader again(std::filesystem::path(path("Datei.bin").toStdString()));
    // The buffer is larger than the file: readRest fills it from the start and keeps its size.
    std::string large(200000, '\0');
    ASSERT_EQ(again.readRest(large), bytes.size());
    EXPECT_EQ(large.size(), 200000u);
}

TEST_F(FileReaderTest, WhatIsNoReadableFileIsToldApart) {
    EXPECT_FALSE(platform::FileReader(path("fehlt.bin")).isOpen());
    EXPECT_FALSE(platform::FileReader(path("fehlt.bin")).isRegularFile());

    platform::FileReader folder(m_programDir);
    EXPECT_TRUE(folder.isOpen());
    EXPECT_FALSE(folder.isRegularFile());
    char piece[4];
    // A folder opens, but reading it fails: readPiece gives -1 and readRest gives no value.
    EXPECT_EQ(folder.readPiece(piece, sizeof piece), -1);
    std::string buffer;
    EXPECT_EQ(folder.readRest(buffer), std::nullopt);

    // Nobody writes into the pipe: opening it does not wait for a writer.
    ASSERT_EQ(::mkfifo(path("Rohr").toLocal8Bit().constData(), 0600), 0);
    // Opening a FIFO for reading usually blocks until a writer appears; here the constructor has
    // to return at once.
    platform::FileReader pipe(path("Rohr"));
    EXPECT_TRUE(pipe.isOpen());
    EXPECT_FALSE(pipe.isRegularFile());
}

TEST(WakeSignalTest, ARaisedSignalStaysReadableUntilCleared) {
    platform::WakeSignal signal;
    ASSERT_TRUE(signal.isValid());
    EXPECT_FALSE(isReadable(signal.fd()));
    EXPECT_FALSE(signal.isRaised());
    signal.raise();
    // Two raises, then one clear: raises are not counted.
    signal.raise();
    EXPECT_TRUE(isReadable(signal.fd()));
    EXPECT_TRUE(signal.isRaised());
    EXPECT_TRUE(isReadable(signal.fd())) << "waiting does not lower it";
    signal.clear();
    EXPECT_FALSE(isReadable(signal.fd())) << "one clear lowers every raise";
    EXPECT_FALSE(signal.isRaised());
    // Clearing a lowered signal does nothing, and the signal can be raised again afterwards.
    signal.clear();
    EXPECT_FALSE(isReadable(signal.fd()));
    signal.raise();
    EXPECT_TRUE(isReadable(signal.fd()));
}

}  // namespace
