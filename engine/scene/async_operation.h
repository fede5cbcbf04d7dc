#pragma once
// The handle of work the engine does over several frames (loading or unloading a scene).
#include <memory>
#include <string>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace eng {

// Progress and outcome of an asynchronous engine operation. It ends exactly once:
// done (IsDone true, Progress 1) or failed (IsDone false, Error non-empty); then
// Completed yields the operation once and completes. Hold it in a shared_ptr; the
// driver keeps it alive while it runs. Main thread only.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // 0 to 1. A scene load stops at exactly 0.9f while activation is held back.
    float Progress() const { return _progress; }
    // True once the work is complete (for a load: after the scene was activated).
    bool IsDone() const { return _done; }
    // True once the operation is over, done or failed.
    bool HasEnded() const { return _ended; }
    // Whether a load may activate its scene when it is ready; true unless held back.
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    // Why the operation failed (naming the file and field for content errors); empty otherwise.
    const std::string& Error() const { return _error; }

    // Yields this operation once when it ends, done or failed, then completes. A
    // subscriber arriving after the end gets it at once. The stream keeps the
    // operation alive while it is held.
    rx::Observable<AsyncOperation*> Completed();

protected:
    // Only drivers (derived classes, made with make_shared) create operations.
    AsyncOperation() = default;
    void SetProgress(float progress) { _progress = progress; }
    // Marks the work complete (progress 1, IsDone) before the driver's last announcements.
    void SetDone();
    // Ends the operation as done: progress 1, IsDone, then Completed fires.
    void FinishDone();
    // Ends the operation as failed with `error`, then Completed fires.
    void FinishFailed(std::string error);
    // Ends it as failed without firing Completed, for when the engine itself is gone
    // and nobody may be called back.
    void Abandon(std::string error);

private:
    void End();
    float _progress = 0.0f;
    bool _done = false;
    bool _ended = false;
    bool _allowActivation = true;
    std::string _error;
    rx::Subject<AsyncOperation*> _completed;
};

}  // namespace eng
