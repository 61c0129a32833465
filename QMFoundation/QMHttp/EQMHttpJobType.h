#pragma once

namespace QMFramework {

// The kind of an HTTP job; chooses the event a finished job notifies.
enum EQMHttpJobType {
    eQMHttpJobSend = 0,
    eQMHttpJobUpload = 1,
    eQMHttpJobDownload = 2,
};

}  // namespace QMFramework
