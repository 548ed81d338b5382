/*
 * Checks the coin and cash balances behind IosUtility: the arithmetic, the JSON file they are kept
 * in, recovery from a damaged file, and the starting grant that is paid once. Most tests write or
 * damage the inventory file, then ask for a balance, which makes the inventory read it, and
 * compare balances, files and log lines. The file has to be in place before the first balance
 * call, and simulateRestart() makes the next call read the disk again. A few tests go to
 * StoreInventory or DesktopStoreInventory directly, where IosUtility hides the detail they need.
 */
#include "platform/IosUtility.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <csignal>
#include <string>

#include "platform/DesktopStoreInventory.h"
#include "platform/MemoryStoreInventory.h"
#include "platform/StoreInventory.h"
#include "support/DataFolderTest.h"

namespace {

class IosUtilityTest : public datatest::DataFolderTest {
protected:
    std::string inventoryFile() const { return path(DesktopStoreInventory::kFileName); }
};

TEST_F(IosUtilityTest, AddAndConsumeRefuseNonPositiveAmountsAndOverdrafts) {
    ASSERT_TRUE(IosUtility::addCoin(100));
    ASSERT_TRUE(IosUtility::addCash(10));
    // The rows run in order on the same balances, so each expectation builds on the row before.
    // Coins stay at 100 until consumeCoin(100) empties them, and cash goes 10 - 4 = 6, then 6 + 1
    // = 7. A refused call must leave both balances as they were.
    struct Case {
        const char* what;
        bool (*op)(int);
        int n;
        bool answer;
        int coins;
        int cash;
    } cases[] = {
        {"addCoin(0)", IosUtility::addCoin, 0, false, 100, 10},
        {"addCoin(-5)", IosUtility::addCoin, -5, false, 100, 10},
        {"consumeCash(-3)", IosUtility::consumeCash, -3, false, 100, 10},
        {"consumeCoin(0)", IosUtility::consumeCoin, 0, false, 100, 10},
        {"consumeCoin(101)", IosUtility::consumeCoin, 101, false, 100, 10},
        {"consumeCoin(100)", IosUtility::consumeCoin, 100, true, 0, 10},
        {"consumeCash(11)", IosUtility::consumeCash, 11, false, 0, 10},
        {"consumeCash(4)", IosUtility::consumeCash, 4, true, 0, 6},
        {"addCash(1)", IosUtility::addCash, 1, true, 0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.op(c.n), c.answer) << c.what;
        EXPECT_EQ(IosUtility::getTotalCoins(), c.coins) << c.what;
        EXPECT_EQ(IosUtility::getTotalCashs(), c.cash) << c.what;
    }
}

TEST_F(IosUtilityTest, EveryChangeIsOnDiskAndReadBackAfterARestart) {
    IosUtility::addCoin(2500);
    IosUtility::addCash(25);
    IosUtility::consumeCoin(500);
    // No save is asked for: each change has to reach the disk by itself, here 2500 - 500 = 2000
    // coins.
    const std::string text = datatest::readAll(inventoryFile());
    EXPECT_NE(text.find("\"currency_coins\": 2000"), std::string::npos) << text;
    EXPECT_NE(text.find("\"currency_cashes\": 25"), std::string::npos) << text;
    EXPECT_TRUE(filesStartingWith("StoreInventory.json.tmp").empty());

    // Drops what is in memory, so the balances below can only come from the file.
    datatest::simulateRestart();
    EXPECT_EQ(IosUtility::getTotalCoins(), 2000);
    EXPECT_EQ(IosUtility::getTotalCashs(), 25);
}

TEST_F(IosUtilityTest, DamagedInventoryIsKeptAsideAndStartsEmpty) {
    // Three kinds of damage: an object that is cut off, valid JSON that is not an object, and
    // bytes that are not JSON at all.
    const char* damaged[] = {"{\"currency_coins\": 12", "[1, 2]", "\x89PNG\r\n"};
    for (const char* bytes : damaged) {
        // Starts each round with an empty folder. A file kept aside in the round before would
        // spoil the count of one, and a backup could bring balances back.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        datatest::simulateRestart();
        datatest::writeAll(inventoryFile(), bytes);
        // In place before the first balance call, since that call reads the file and logs the
        // problem.
        datatest::LogCapture log;
        EXPECT_EQ(IosUtility::getTotalCoins(), 0) << bytes;
        EXPECT_EQ(log.countContaining("kept aside"), 1u) << testing::PrintToString(log.lines);
        ASSERT_EQ(filesStartingWith("StoreInventory.json.corrupt-").size(), 1u) << bytes;
        EXPECT_EQ(datatest::readAll(path(filesStartingWith("StoreInventory.json.corrupt-")[0])), bytes);
        // The next change writes a new file beside the kept one.
        EXPECT_TRUE(IosUtility::addCoin(3));
        EXPECT_EQ(filesStartingWith("StoreInventory.json.corrupt-").size(), 1u);
    }
}

TEST_F(IosUtilityTest, BadBalancesAreSkippedAndOthersKept) {
    // A negative number and a text are both unusable as balances. Each is dropped with a log line
    // that names it, while the good members beside them still count.
    datatest::writeAll(inventoryFile(),
                       "{\"currency_coins\": -40, \"currency_cashes\": 9, \"gems\": \"lots\", \"tickets\": 3}");
    datatest::LogCapture log;
    EXPECT_EQ(IosUtility::getTotalCoins(), 0);
    EXPECT_EQ(IosUtility::getTotalCashs(), 9);
    EXPECT_EQ(log.countContaining("currency_coins"), 1u);
    EXPECT_EQ(log.countContaining("gems"), 1u);
    // An item the game does not know survives a rewrite.
    IosUtility::addCash(1);
    EXPECT_NE(datatest::readAll(inventoryFile()).find("\"tickets\": 3"), std::string::npos);
}

TEST_F(IosUtilityTest, BalancesBeyondIntAreShownAsTheLargestInt) {
    // The stored balance is wider than int, and only the value handed to the game is capped.
    // Taking 1000 works on the real number, 9000000000 - 1000 = 8999999000, not on the capped one.
    // Adding INT_MAX afterwards still fits and is accepted.
    datatest::writeAll(inventoryFile(), "{\"currency_coins\": 9000000000}");
    EXPECT_EQ(IosUtility::getTotalCoins(), INT_MAX);
    EXPECT_TRUE(IosUtility::consumeCoin(1000));
    EXPECT_EQ(StoreInventory::getInstance().getBalance(StoreInventory::kCoinsId), 8999999000);
    EXPECT_TRUE(IosUtility::addCoin(INT_MAX));
}

TEST_F(IosUtilityTest, FirstStartGrantIsPaidOnceAndNotOnAReinstall) {
    // The grant is paid only when the file holds neither a currency nor a record of the grant. A
    // currency at 0 still shows that someone has played, so "everything spent" pays nothing, while
    // an empty object pays 2500 and 25.
    struct Case {
        const char* what;
        const char* inventory;  // nullptr: no file
        int expectedCoins;
        int expectedCash;
    } cases[] = {
        {"first start, no inventory", nullptr, 2500, 25},
        // The settings say "launched before" yet nothing was paid: the grant that was lost
        // when a first start was killed or could not write is paid now.
        {"grant never written", "{}", 2500, 25},
        {"reinstall: cash still in the inventory", "{\"currency_cashes\": 3}", 0, 3},
        {"from before grants were recorded, everything spent", "{\"currency_cashes\": 0, \"currency_coins\": 0}", 0, 0},
        {"granted and spent", "{\"currency_cashes\": 0, \"granted\": [\"firstStart\"]}", 0, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        datatest::simulateRestart();
        // Written after the restart and before the first call that reads it. Without a file the
        // folder stays empty, which is a different case from a file holding an empty object.
        if (c.inventory) datatest::writeAll(inventoryFile(), c.inventory);
        // True does not mean that something was paid: the rows that pay nothing expect it as well.
        EXPECT_TRUE(IosUtility::setUpDefaultUserInfo(2500, 25)) << c.what;
        EXPECT_EQ(IosUtility::getTotalCoins(), c.expectedCoins) << c.what;
        EXPECT_EQ(IosUtility::getTotalCashs(), c.expectedCash) << c.what;
        // The record is written even when nothing is paid. A reinstalled game gets its mark now,
        // so spending the last 3 cash later cannot make it look new.
        EXPECT_NE(datatest::readAll(inventoryFile()).find("\"firstStart\""), std::string::npos)
            << c.what << ": " << datatest::readAll(inventoryFile());
        // Asking again, in this run or the next, pays nothing more.
        IosUtility::setUpDefaultUserInfo(2500, 25);
        datatest::simulateRestart();
        IosUtility::setUpDefaultUserInfo(2500, 25);
        EXPECT_EQ(IosUtility::getTotalCoins(), c.expectedCoins) << c.what;
        EXPECT_EQ(IosUtility::getTotalCashs(), c.expectedCash) << c.what;
    }
}

TEST_F(IosUtilityTest, GrantThatCouldNotBeWrittenIsPaidAtTheNextStartOnly) {
    {
        // A disk that takes no more bytes: the one write of the grant fails, and nothing of
        // it is paid in memory either.
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error that the inventory can handle.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again below.
        none.rlim_cur = 1;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
        datatest::LogCapture log;
        const bool granted = IosUtility::setUpDefaultUserInfo(2500, 25);
        // The limit holds for the whole process, so it is lifted before any check runs, as the
        // output of a failed check may itself go to a file.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(granted);
        EXPECT_EQ(IosUtility::getTotalCoins(), 0);
        EXPECT_EQ(IosUtility::getTotalCashs(), 0);
        EXPECT_EQ(log.countContaining("File too large"), 1u) << testing::PrintToString(log.lines);
    }
    // The failed write must not leave a partial file behind, or the next start would find a
    // damaged inventory instead of a first start.
    EXPECT_FALSE(std::filesystem::exists(inventoryFile()));
    datatest::simulateRestart();
    EXPECT_TRUE(IosUtility::setUpDefaultUserInfo(2500, 25));
    EXPECT_EQ(IosUtility::getTotalCoins(), 2500);
    EXPECT_EQ(IosUtility::getTotalCashs(), 25);
    datatest::simulateRestart();
    IosUtility::setUpDefaultUserInfo(2500, 25);
    EXPECT_EQ(IosUtility::getTotalCoins(), 2500);
    EXPECT_EQ(IosUtility::getTotalCashs(), 25);
}

TEST_F(IosUtilityTest, TheInventoryKeepsABackupThatADamagedFileFallsBackTo) {
    IosUtility::addCoin(700);
    IosUtility::addCash(9);
    // Each change keeps the previous file as the backup. After 700 coins and then 9 cash, the main
    // file holds both but the backup only the coins, so a restore gives 700 and 0: the last change
    // is lost, and nothing more.
    const std::string backup = inventoryFile() + ".bak";
    EXPECT_EQ(datatest::readAll(backup), "{\n    \"currency_coins\": 700\n}\n") << "the file before the last change";

    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
        const char* problem;
        int coins;
        int cash;
    } cases[] = {
        {"cut off", [](const std::string& p) { datatest::writeAll(p, "{\"currency_coins\": 7"); }, "does not parse",
         700, 0},
        {"a FIFO",
         [](const std::string& p) {
             std::filesystem::remove(p);
             // Opening a FIFO for reading normally blocks until something writes to it, so the
             // inventory has to notice the file type instead of waiting on it.
             ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
         },
         "is a FIFO, not a file", 700, 0},
        {"deleted", [](const std::string& p) { std::filesystem::remove(p); }, "is missing", 700, 0},
    };
    const std::string goodBackup = datatest::readAll(backup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change at the end of each round rotates the files, so the backup is put back to its
        // known text before the next damage.
        datatest::writeAll(backup, goodBackup);
        c.damage(inventoryFile());
        datatest::simulateRestart();
        datatest::LogCapture log;
        EXPECT_EQ(IosUtility::getTotalCoins(), c.coins);
        EXPECT_EQ(IosUtility::getTotalCashs(), c.cash);
        EXPECT_EQ(log.countContaining(std::string(c.problem)), 1u) << testing::PrintToString(log.lines);
        EXPECT_EQ(log.countContaining("restored the balances from its backup " + backup), 1u)
            << testing::PrintToString(log.lines);
        // The next change writes a whole file again and keeps the restored one as the backup.
        ASSERT_TRUE(IosUtility::addCash(1));
        // Reading from disk again shows that the single change rewrote the coins too, not just the
        // cash it touched.
        datatest::simulateRestart();
        EXPECT_EQ(IosUtility::getTotalCoins(), c.coins);
        EXPECT_EQ(IosUtility::getTotalCashs(), c.cash + 1);
        // Makes room for the next round, as mkfifo fails on a path that exists. The damage
        // functions call remove, which accepts a file that is already gone.
        std::filesystem::remove(inventoryFile());
    }
}

TEST_F(IosUtilityTest, InventoryWithNoUsableCopyCountsItsGrantAsPaid) {
    // The player was here before: a damaged file must not become a second grant.
    datatest::writeAll(inventoryFile(), "{\"currency_coins\": 12");
    datatest::writeAll(inventoryFile() + ".bak", "not json");
    datatest::LogCapture log;
    EXPECT_TRUE(IosUtility::setUpDefaultUserInfo(2500, 25));
    EXPECT_EQ(IosUtility::getTotalCoins(), 0);
    EXPECT_EQ(IosUtility::getTotalCashs(), 0);
    EXPECT_EQ(filesStartingWith("StoreInventory.json.corrupt-").size(), 1u);
    EXPECT_EQ(filesStartingWith("StoreInventory.json.bak.corrupt-").size(), 1u);
    EXPECT_EQ(log.countContaining("balances start at 0 and the gifts count as paid"), 1u)
        << testing::PrintToString(log.lines);
    // The damaged files are aside now, so the next start finds none: it must not pay either.
    for (int start = 0; start < 2; ++start) {
        // Without a record on disk, this start would look just like "first start, no inventory"
        // above and pay 2500 and 25. The second round checks that the record also outlasts a start
        // that had nothing to repair.
        datatest::simulateRestart();
        EXPECT_TRUE(IosUtility::setUpDefaultUserInfo(2500, 25));
        EXPECT_EQ(IosUtility::getTotalCoins(), 0) << "start " << start;
        EXPECT_EQ(IosUtility::getTotalCashs(), 0) << "start " << start;
    }
}

// The next change rotates the main file into the backup: a damaged read must not take the
// only whole copy of the balances with it.
TEST_F(IosUtilityTest, InventoryThatLostMembersGivesWayToABackupThatReadsWhole) {
    const std::string whole = "{\"currency_coins\": 5990, \"currency_cashes\": 12, \"granted\": [\"firstStart\"]}";
    // All of these parse as JSON and give 12 cash, but the coins cannot be used: negative, a text,
    // a fraction, one more than the largest signed 64-bit integer, and far beyond it. Read alone,
    // each would leave the player with 0 coins.
    const char* damaged[] = {
        "{\"currency_coins\": -100, \"currency_cashes\": 12}",
        "{\"currency_coins\": \"5000\", \"currency_cashes\": 12}",
        "{\"currency_coins\": 1.5, \"currency_cashes\": 12}",
        "{\"currency_coins\": 9223372036854775808, \"currency_cashes\": 12}",
        "{\"currency_coins\": 1e300, \"currency_cashes\": 12}",
    };
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        datatest::writeAll(inventoryFile(), bytes);
        datatest::writeAll(inventoryFile() + ".bak", whole);
        datatest::simulateRestart();
        datatest::LogCapture log;
        EXPECT_EQ(IosUtility::getTotalCoins(), 5990);
        EXPECT_EQ(log.countContaining("restored the balances from its backup"), 1u)
            << testing::PrintToString(log.lines);
        ASSERT_EQ(filesStartingWith("StoreInventory.json.corrupt-").size(), 1u);
        EXPECT_EQ(datatest::readAll(path(filesStartingWith("StoreInventory.json.corrupt-")[0])), bytes);
        // Two changes, so that both the main file and the backup have been written since the
        // restore. The coins must survive both rotations, and the cash becomes 12 + 2 = 14.
        ASSERT_TRUE(IosUtility::addCash(1));
        ASSERT_TRUE(IosUtility::addCash(1));
        datatest::simulateRestart();
        EXPECT_EQ(IosUtility::getTotalCoins(), 5990);
        EXPECT_EQ(IosUtility::getTotalCashs(), 14);
        EXPECT_TRUE(IosUtility::setUpDefaultUserInfo(2500, 25));
        EXPECT_EQ(IosUtility::getTotalCoins(), 5990) << "the grant stays paid";
    }
}

TEST_F(IosUtilityTest, InventoryThatLostMembersInReadingIsCopiedAsideFirst) {
    // Here there is no backup to prefer, so the file stays in use with what could be read, the 25
    // cash, and the unreadable coins survive in the copy kept aside.
    const char* bytes = "{\"currency_coins\": \"2500\", \"currency_cashes\": 25}";
    datatest::writeAll(inventoryFile(), bytes);
    datatest::LogCapture log;
    EXPECT_EQ(IosUtility::getTotalCashs(), 25);
    ASSERT_EQ(filesStartingWith("StoreInventory.json.corrupt-").size(), 1u);
    EXPECT_EQ(datatest::readAll(path(filesStartingWith("StoreInventory.json.corrupt-")[0])), bytes);
    EXPECT_EQ(log.countContaining("skipped 1 member; the file as it was is kept as"), 1u)
        << testing::PrintToString(log.lines);
    // After two changes neither the main file nor its backup has the original text any more, so
    // the copy must still hold it unchanged.
    ASSERT_TRUE(IosUtility::addCash(1));
    ASSERT_TRUE(IosUtility::addCash(1));
    EXPECT_EQ(datatest::readAll(path(filesStartingWith("StoreInventory.json.corrupt-")[0])), bytes);
}

TEST_F(IosUtilityTest, FileModeOfTheInventoryIsKeptAcrossChanges) {
    ASSERT_TRUE(IosUtility::addCoin(1));
    // Narrower than the mode a new file usually gets, so a change that replaces the file without
    // carrying the mode over would show.
    ASSERT_EQ(chmod(inventoryFile().c_str(), 0600), 0);
    ASSERT_TRUE(IosUtility::addCoin(1));
    struct stat st {};
    ASSERT_EQ(stat(inventoryFile().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions to compare.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(IosUtilityTest, ChangeThatCannotBeWrittenIsRefusedAndUndone) {
    // A folder that vanished under the game: nothing can be written there.
    std::filesystem::create_directories(path("profile"));
    DesktopStoreInventory inventory(path("profile/StoreInventory.json"));
    // This one reaches the disk, so 50 coins are what memory has to fall back to after each
    // refusal.
    ASSERT_TRUE(inventory.give(StoreInventory::kCoinsId, 50));
    std::filesystem::remove_all(path("profile"));

    datatest::LogCapture log;
    // Three ways to fail: adding to a known balance, adding a currency not held yet, and taking.
    EXPECT_FALSE(inventory.give(StoreInventory::kCoinsId, 7));
    EXPECT_FALSE(inventory.give(StoreInventory::kCashesId, 3));
    EXPECT_FALSE(inventory.take(StoreInventory::kCoinsId, 20));
    // Memory keeps agreeing with what the next start will read.
    EXPECT_EQ(inventory.getBalance(StoreInventory::kCoinsId), 50);
    EXPECT_EQ(inventory.getBalance(StoreInventory::kCashesId), 0);
    // The refused cash must leave no entry, not even one at 0, since a currency at 0 counts as
    // having played when the starting grant is decided.
    EXPECT_EQ(inventory.toJsonText(), "{\n    \"currency_coins\": 50\n}\n");
    EXPECT_GE(log.lines.size(), 3u);
}

TEST_F(IosUtilityTest, InventoryThatCannotBeReadIsKeptAsideNotOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from reading";
    datatest::writeAll(inventoryFile(), "{\"currency_coins\": 900}");
    // The file exists but cannot be opened. Renaming needs rights on the folder rather than on the
    // file, so it can still be moved aside.
    std::filesystem::permissions(inventoryFile(), std::filesystem::perms::none);
    datatest::LogCapture log;
    EXPECT_EQ(IosUtility::getTotalCoins(), 0);
    EXPECT_TRUE(IosUtility::addCoin(1));
    std::vector<std::string> aside = filesStartingWith("StoreInventory.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u) << testing::PrintToString(log.lines);
    // The kept file still has no permissions, so the test gives itself read access before
    // comparing its content.
    std::filesystem::permissions(path(aside[0]), std::filesystem::perms::owner_read);
    EXPECT_EQ(datatest::readAll(path(aside[0])), "{\"currency_coins\": 900}");
}

// A phone's store service takes the desktop inventory's place.
TEST_F(IosUtilityTest, AnotherInventoryCanBeInstalled) {
    auto memory = std::make_unique<MemoryStoreInventory>();
    // Ownership moves to StoreInventory in the next line; the raw pointer lets the test look into
    // the installed inventory afterwards.
    MemoryStoreInventory* raw = memory.get();
    StoreInventory::setInstance(std::move(memory));
    EXPECT_TRUE(IosUtility::addCash(5));
    EXPECT_EQ(raw->getBalance(StoreInventory::kCashesId), 5);
    EXPECT_FALSE(std::filesystem::exists(inventoryFile()));
}

}  // namespace
