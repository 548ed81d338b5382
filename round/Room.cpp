#include "round/Room.h"

#include <algorithm>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "round/Player.h"
#include "round/RoomStopDelegate.h"
#include "round/RoomUpdateDelegate.h"
#include "round/VPlayer.h"

namespace {
constexpr float kPlayerBingoPause = 0.5f;

// Simulated players of rooms that have closed, by number of cards, kept to fill the next
// room: a room of 200 cards would otherwise make some 70 players and 200 cards a round.
// Only players nobody else holds come here, and each is dealt afresh when it is taken.
constexpr size_t kSpareLimit = 512;  // per size: more than a room of 200 cards can need
std::vector<eng::RefPtr<VPlayer>>& sparePlayers(int cards) {
    static std::vector<eng::RefPtr<VPlayer>>* spare = [] {
        auto* made = new std::vector<eng::RefPtr<VPlayer>>[5];  // lives for the whole run
        eng::ResetRegistry::join("Room spare players", [] {
            for (int i = 0; i < 5; ++i) sparePlayers(i).clear();
        });
        return made;
    }();
    return spare[cards];
}

VPlayer* takeSparePlayer(int cards) {
    auto& spare = sparePlayers(cards);
    if (spare.empty()) return VPlayer::create(cards, true);
    VPlayer* vp = spare.back().get();
    vp->retain();  // held by the release pool, as a new one would be
    vp->autorelease();
    spare.pop_back();
    vp->redeal();
    return vp;
}
// Frame times summed in single precision fall a hair short of a round interval; without
// this slack a 2.00 s interval stepped at 60 Hz would end one frame late.
constexpr float kSlack = 1e-4f;
}  // namespace

Room* Room::create(Player* player) {
    auto* p = new (std::nothrow) Room();
    return eng::finishCreate(p, p && p->initWithPlayer(player));
}

Room* Room::createWithCardCount(Player* player, int totalCards) {
    auto* p = new (std::nothrow) Room();
    return eng::finishCreate(p, p && p->initWithPlayer(player, std::max(totalCards, 0)));
}

Room::~Room() {
    // Let go of the queued and paused players first, so that a player only the room held
    // can be kept for the next room.
    bingoedPlayerArr_.clear();
    curBingoedPlayer_.reset();
    pauses_.clear();
    for (auto& vp : players_) {
        if (vp->getDelegate() == this) vp->setDelegate(nullptr);
        const int cards = static_cast<int>(vp->getVCards().size());
        if (vp->getReferenceCount() != 1 || cards < 1 || cards > 4 || vp->getCards().size() != vp->getVCards().size())
            continue;
        auto& spare = sparePlayers(cards);
        if (spare.size() < kSpareLimit) spare.push_back(std::move(vp));
    }
    if (player_ && player_->getDelegate() == this) player_->setDelegate(nullptr);
}

int Room::totalBingosFor(int totalCards, int themeIndex) {
    return themeIndex % 2 != 0 ? totalCards / 4 : totalCards / 5;
}

std::vector<std::string> Room::loadNames(const std::string& file) {
    std::vector<std::string> names;
    auto data = eng::FileUtils::getInstance().getFileData(file);
    if (!data) {
        eng::log("Room: name file \"%s\" is missing", file.c_str());
        return names;
    }
    size_t start = 0;
    for (size_t i = 0; i < data->size(); ++i) {
        if ((*data)[i] == '\r') {
            names.emplace_back(*data, start, i - start);
            start = i + 1;
        }
    }
    if (start < data->size()) names.emplace_back(*data, start, std::string::npos);
    return names;
}

const std::vector<std::string>& Room::getNameList() const {
    static const std::vector<std::string> none;
    return nameList_ ? *nameList_ : none;
}

std::shared_ptr<const std::vector<std::string>> Room::roomNames() {
    static const char* const kFiles[] = {"female.txt", "male.txt", "lastname.txt"};
    static std::vector<std::string> paths;
    static std::shared_ptr<const std::vector<std::string>> names;
    // Read again only when a name file resolves elsewhere (tests point the resources at
    // folders of their own).
    std::vector<std::string> now;
    for (const char* file : kFiles) now.push_back(eng::FileUtils::getInstance().fullPathForFilename(file));
    if (names && now == paths) return names;
    auto list = std::make_shared<std::vector<std::string>>();
    for (const char* file : kFiles) {
        auto more = loadNames(file);
        list->insert(list->end(), more.begin(), more.end());
    }
    paths = std::move(now);
    names = std::move(list);
    return names;
}

float Room::drawInterval(int base) {
    return static_cast<float>(eng::random32() % 150 + static_cast<uint32_t>(base)) / 100.0f;
}

bool Room::initWithPlayer(Player* player, int totalCards) {
    if (!Node::init() || !player) return false;
    player_ = player;
    const int playerCards = static_cast<int>(player->getCards().size());
    totalCardsNum_ = playerCards;
    player->setDelegate(this);
    curState_ = RoomRunning;
    curBingoNum_ = 0;
    players_.clear();
    bingoedPlayerArr_.clear();

    nameList_ = roomNames();

    fillRoom(playerCards, totalCards);
    // Each card bingos at most once, so the queue never outgrows the room: no call allocates.
    bingoedPlayerArr_.reserve(static_cast<size_t>(totalCardsNum_));
    pauses_.reserve(8);
    scheduleUpdate();
    return true;
}

void Room::fillRoom(int playerCards, int total) {
    if (total < 0) total = static_cast<int>(eng::random32() % 171 + 30);
    total = std::max(total, playerCards);
    int rest = total - playerCards;
    const std::vector<std::string>& names = getNameList();
    if (names.empty()) eng::log("Room: no names to give the simulated players");
    players_.reserve(static_cast<size_t>(std::max(rest, 0)));
    while (rest > 0) {
        int d = 1 + static_cast<int>(eng::random32() % static_cast<uint32_t>(std::min(rest, 4)));
        VPlayer* vp = takeSparePlayer(d);
        if (!vp) break;
        if (!names.empty()) vp->setName(names[eng::random32() % names.size()]);
        vp->setDelegate(this);
        players_.emplace_back(vp);
        ++vplayerNum_;
        rest -= d;
    }
    totalCardsNum_ = total;
    totalPlayersNum_ = vplayerNum_ + 1;
    seatCards();
}

void Room::seatCards() {
    seats_.clear();
    for (auto& vp : players_) {
        for (VCard* card : vp->getVCards()) {
            card->readDaubs();
            Seat seat{{0, 0}, card, vp.get()};
            for (const auto& row : card->board)
                for (int n : row)
                    if (n >= 1 && n <= 75) seat.holds[n >> 6] |= uint64_t{1} << (n & 63);
            seats_.push_back(seat);
        }
    }
}

void Room::dealAgain() {
    for (auto& vp : players_)
        for (VCard* card : vp->getVCards()) card->init();
    seatCards();
}

void Room::roomGetANewNum(int number) {
    if (number >= 1 && number <= 75) {
        const size_t w = static_cast<size_t>(number >> 6);
        const uint64_t bit = uint64_t{1} << (number & 63);
        // The players' own walk, card by card in the same order, so bingos queue alike.
        for (const Seat& s : seats_) {
            if (!(s.holds[w] & bit) || s.card->getCurState() != VCardPlaying) continue;
            if (!s.card->cardHaveANewNum(number)) continue;
            if (s.card->cardBingoAfterDaub()) s.player->reportBingo();
        }
    }
    if (!bingoedPlayerArr_.empty()) {
        interval_ = drawInterval(200);
        startTimer();
    }
}

void Room::haveACardBingoed(Player* player, bool simulated) {
    if (!player || curBingoNum_ >= totalBingoNum_) return;
    if (simulated) {
        // Each card bingos once, so the queue stays within the room's cards reserved at
        // creation, and queueing never allocates.
        bingoedPlayerArr_.emplace_back(player);
        return;
    }
    curState_ = RoomPaused;
    timerPaused_ = true;
    ++curBingoNum_;
    pauses_.push_back(Pause{kPlayerBingoPause, player});
}

void Room::startTimer() {
    // Once the last bingo is taken the timer stays stopped, even with players still queued.
    if (curState_ == RoomRunning && curBingoNum_ < totalBingoNum_) timerOn_ = true;
}

void Room::stopTimer() { timerOn_ = false; }

void Room::update(float dt) {
    if (timerOn_ && !timerPaused_) {
        elapsed_ += dt;
        if (curBingoNum_ >= totalBingoNum_) {
            stopTimer();
        } else if (elapsed_ + kSlack >= interval_) {
            ++curBingoNum_;
            if (!bingoedPlayerArr_.empty()) {
                curBingoedPlayer_ = bingoedPlayerArr_.front();
                if (updateDelegate_) updateDelegate_->checkForUpdate(curBingoedPlayer_);
                bingoedPlayerArr_.erase(bingoedPlayerArr_.begin());
            }
            if (bingoedPlayerArr_.empty()) stopTimer();
            elapsed_ = 0;
            interval_ = drawInterval(100);
            if (curBingoNum_ >= totalBingoNum_) {
                announceNoMoreBingoes();
                stopTimer();
            }
        }
    }
    if (!pauses_.empty()) advancePauses(dt);
}

void Room::advancePauses(float dt) {
    for (size_t i = 0; i < pauses_.size();) {
        pauses_[i].left -= dt;
        if (pauses_[i].left > kSlack) {
            ++i;
            continue;
        }
        eng::RefPtr<Player> p = std::move(pauses_[i].player);
        pauses_.erase(pauses_.begin() + static_cast<long>(i));
        playerBingoPauseEnded(p);
    }
}

void Room::playerBingoPauseEnded(Player* player) {
    if (updateDelegate_) updateDelegate_->checkForUpdate(player);
    // Two of the player's cards can bingo within half a second of each other: the room
    // stays paused, and the end of the round waits, until the later pause is over.
    if (!pauses_.empty()) return;
    curState_ = RoomRunning;
    timerPaused_ = false;
    if (curBingoNum_ >= totalBingoNum_) {
        announceNoMoreBingoes();
        stopTimer();
    }
}

void Room::announceNoMoreBingoes() {
    // The round ends once, however the last bingo was reached.
    if (noMoreAnnounced_) return;
    noMoreAnnounced_ = true;
    if (stopDelegate_) stopDelegate_->noMoreBingoes();
}

float Room::getTimeToNextAnnouncement() const {
    if (!timerOn_ || timerPaused_) return -1;
    return std::max(0.0f, interval_ - elapsed_);
}

float Room::getTimeToPauseEnd() const {
    float best = -1;
    for (const auto& p : pauses_)
        if (best < 0 || p.left < best) best = std::max(0.0f, p.left);
    return best;
}
