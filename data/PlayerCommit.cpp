/*
 * Closes the commit scope once and turns write failures, its own and the background writer's, into
 * notices.
 */
#include "data/PlayerCommit.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"
#include "ui/SaveFailureNotice.h"

bool PlayerCommit::finish() {
    if (finished_) return ok_;
    // Set before committing, so the destructor's call after an explicit finish only returns the
    // kept result.
    finished_ = true;
    ok_ = scope_.commit();
    if (!ok_) SaveFailureNotice::report(eng::lastWriteError(), eng::FileUtils::getInstance().getWritablePath());
    reportWriterFailures();
    return ok_;
}

void PlayerCommit::reportWriterFailures() {
    for (const eng::BackgroundWriter::Failure& f : eng::BackgroundWriter::takeFailures()) {
        SaveFailureNotice::report(f.reason, f.path);
    }
}
