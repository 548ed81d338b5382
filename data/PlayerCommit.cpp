#include "data/PlayerCommit.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "ui/SaveFailureNotice.h"

bool PlayerCommit::finish() {
    if (finished_) return ok_;
    finished_ = true;
    ok_ = scope_.commit();
    if (!ok_) SaveFailureNotice::report(eng::lastWriteError(), eng::FileUtils::getInstance().getWritablePath());
    return ok_;
}
