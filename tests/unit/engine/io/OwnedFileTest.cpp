/*
 * Exercises reading a file with a size cap, checking that a name is taken, and finding out why a
 * folder refuses new files. One temporary folder is filled with regular files, links, a FIFO, a
 * folder and an oversized file, and a table gives the status and the bytes or problem text
 * expected for each. The folder probe is checked by the system's own error words.
 */
#include "engine/io/OwnedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/IoTestSupport.h"

namespace {

using Status = eng::OwnedFile::Status;

// What may stand under a save's name, and how reading it ends: never blocking on a FIFO,
// never reading /dev/zero forever, never reading a huge file at all.
TEST(OwnedFileTest, OnlyRegularFilesWithinTheCapAreRead) {
    iotest::TempDir dir;
    const std::string regular = dir.file("regular", "{\"curLevel\": 3}");
    const std::string empty = dir.file("empty", "");
    // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang
    // the test here.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
    std::filesystem::create_symlink(regular, dir / "link");
    std::filesystem::create_directories(dir / "folder");
    // Sparse: 200 MB that take no room and must not be read.
    ASSERT_EQ(truncate(dir.file("huge", "").c_str(), 200LL << 20), 0);
    // The same 1024-byte file is read twice in the table: a cap of 1024 accepts it and a cap of
    // 1023 refuses it, which makes the cap inclusive.
    const std::string justFits = dir.file("fits", std::string(1024, 'x'));

    struct Case {
        std::string name;
        size_t cap;
        Status status;
        // Holds the expected contents when the status is Read and the expected problem text
        // otherwise. It is empty for a missing file, which is not a problem.
        std::string bytesOrProblem;
    } cases[] = {
        {"regular", eng::OwnedFile::kDefaultMaxBytes, Status::Read, "{\"curLevel\": 3}"},
        {"empty", eng::OwnedFile::kDefaultMaxBytes, Status::Read, ""},
        {"link", eng::OwnedFile::kDefaultMaxBytes, Status::Read, "{\"curLevel\": 3}"},
        {"fits", 1024, Status::Read, std::string(1024, 'x')},
        {"missing", eng::OwnedFile::kDefaultMaxBytes, Status::Missing, ""},
        {"fifo", eng::OwnedFile::kDefaultMaxBytes, Status::Odd, "is a FIFO, not a file"},
        {"zero", eng::OwnedFile::kDefaultMaxBytes, Status::Odd, "is a character device, not a file"},
        {"dangling", eng::OwnedFile::kDefaultMaxBytes, Status::Odd, "is a link to nothing"},
        {"folder", eng::OwnedFile::kDefaultMaxBytes, Status::Odd, "is a folder, not a file"},
        {"huge", eng::OwnedFile::kDefaultMaxBytes, Status::Odd,
         "is 200.0 MB, more than the 8.0 MB such a file can hold"},
        {"fits", 1023, Status::Odd, "is 1024 bytes, more than the 1023 bytes such a file can hold"},
    };
    for (const Case& c : cases) {
        eng::OwnedFile::Result r = eng::OwnedFile::read(dir / c.name, c.cap);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(c.status == Status::Read ? r.bytes : r.problem, c.bytesOrProblem) << c.name;
        // A dangling link counts as existing, because the name is taken even though nothing can be
        // read through it. Only the Missing status goes with a false answer.
        EXPECT_EQ(eng::OwnedFile::exists(dir / c.name), c.status != Status::Missing) << c.name;
    }
}

TEST(OwnedFileTest, FolderThatCannotTakeFilesSaysWhy) {
    iotest::TempDir dir;
    dir.file("a-file", "not a folder");
    EXPECT_EQ(eng::OwnedFile::whyFolderIsNotWritable(dir.str()), "");
    EXPECT_EQ(eng::OwnedFile::whyFolderIsNotWritable(dir / "a-file"), "Not a directory");
    // The parent of this path is a regular file, so the system reports that before it can find
    // that the last part is absent.
    EXPECT_EQ(eng::OwnedFile::whyFolderIsNotWritable(dir / "a-file/inside"), "Not a directory");
    EXPECT_EQ(eng::OwnedFile::whyFolderIsNotWritable(dir / "missing"), "No such file or directory");
    EXPECT_EQ(iotest::listDir(dir.str()), std::vector<std::string>{"a-file"}) << "the probe leaves nothing";
    // Root may write whatever the permission bits say, so this check would fail for it.
    if (geteuid() != 0) {
        std::filesystem::create_directories(dir / "locked");
        // Mode 0555 leaves reading and entering the folder allowed but takes away writing, which
        // creating a file in it needs.
        chmod((dir / "locked").c_str(), 0555);
        EXPECT_EQ(eng::OwnedFile::whyFolderIsNotWritable(dir / "locked"), "Permission denied");
    }
}

}  // namespace
