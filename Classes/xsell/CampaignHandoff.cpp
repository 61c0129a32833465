#include "Classes/xsell/CampaignHandoff.h"

#include "QMFoundation/QMThread/GLDispatcher.h"
#include "QMFoundation/QMThread/GLFunctionTask.h"

// The receiver is only read and cleared on the main thread (the task runs there and
// cancel() is called there), so the tasks share it without a lock.
struct CampaignHandoff::Shared {
  Receiver receiver;
};

CampaignHandoff::CampaignHandoff(Receiver receiver) : shared_(std::make_shared<Shared>()) {
  shared_->receiver = std::move(receiver);
}

CampaignHandoff::~CampaignHandoff() { cancel(); }

void CampaignHandoff::deliver(std::vector<QMFramework::XSECampaign> campaigns) {
  std::shared_ptr<Shared> shared = shared_;
  qmthread::GLDispatcher::sharedGLDispatcher()->AddTask(
      qmthread::GLFunctionTask::make([shared, campaigns = std::move(campaigns)] {
        if (shared->receiver) shared->receiver(campaigns);
      }));
}

void CampaignHandoff::cancel() { shared_->receiver = nullptr; }
