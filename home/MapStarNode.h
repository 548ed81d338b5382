#pragma once
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

class GameTheme;

// A city's marks on the map: a lock while it is locked, one progress mark per four
// collection pieces held, and its stars. The pictures are drawn to stack on one spot.
class MapStarNode : public eng::Node {
public:
    static MapStarNode* createWithTheme(GameTheme* theme);
    virtual bool initWithTheme(GameTheme* theme);

    // Brings the lock, the progress marks and the stars up to the city's state.
    void reload();
    // Adds the star pictures for the city's star count.
    void loadStars();

    virtual GameTheme* getTheme() const { return Theme_.get(); }
    virtual void setTheme(GameTheme* theme) { Theme_ = theme; }

    // Progress marks for a count of pieces: one per third of the pieces needed.
    static int progressMarks(int collected, int needed);

    static constexpr int kLockTag = 300;
    static constexpr int kStarZ = 101;
    static constexpr int kMarkZ = 102;
    static constexpr int kLockZ = 1000;

protected:
    MapStarNode() = default;

private:
    void removeMarksAndStars();
    eng::RefPtr<GameTheme> Theme_;
};
