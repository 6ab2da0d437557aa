/*
 * Gives each worker entry point a body with no effect: sends and starts return false, receiving
 * yields nothing, closing and the jobs do nothing, and the channel and view are default-built.
 */
#include "worker.hpp"
namespace vd {
bool ResultSender::send(WorkerMessage) const { return false; }
// Moving takes over only the other receiver's state_.
ResultReceiver& ResultReceiver::operator=(ResultReceiver&& o) noexcept { state_ = std::move(o.state_); return *this; }
ResultReceiver::~ResultReceiver() {}
std::optional<WorkerMessage> ResultReceiver::try_receive() { return std::nullopt; }
void ResultReceiver::close() {}
ResultChannel ResultChannel::create() { return {}; }
bool spawn_worker(std::function<void()>) { return false; }
void compute_worker(ComputeJob) {}
void rerender_worker(RerenderJob) {}
void warm_up_worker() {}
bool start_compute_worker(ComputeJob) { return false; }
bool start_rerender_worker(RerenderJob) { return false; }
bool start_warm_up_worker() { return false; }
ResultView stopped_view() { return {}; }
}  // namespace vd
