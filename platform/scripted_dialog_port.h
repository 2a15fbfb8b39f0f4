#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/dialog_port.h"

namespace kv::platform {

// A dialog port for tests: answers from queued results (Cancelled when none is left) and
// records every request. Installs itself for its lifetime.
class ScriptedDialogPort final : public DialogPort {
public:
    ScriptedDialogPort() { SetDialogPort(this); }
    ~ScriptedDialogPort() override { SetDialogPort(nullptr); }

    FileDialogResult ShowFileDialog(const FileDialogRequest& request) override {
        std::lock_guard lock(mutex_);
        fileRequests_.push_back(request);
        if (fileAnswers_.empty()) return {};
        auto a = fileAnswers_.front();
        fileAnswers_.pop_front();
        return a;
    }
    FolderDialogResult BrowseForFolder(OwnerHandle, const std::u16string& title) override {
        std::lock_guard lock(mutex_);
        folderTitles_.push_back(title);
        if (folderAnswers_.empty()) return {};
        auto a = folderAnswers_.front();
        folderAnswers_.pop_front();
        return a;
    }

    // The font chooser: the next queued font is the user's choice; none (or an empty queue)
    // cancels. The chooser's starting font is recorded.
    bool ChooseFont(OwnerHandle, FontChoice& choice) override {
        std::lock_guard lock(mutex_);
        fontRequests_.push_back(choice);
        if (fontAnswers_.empty()) return false;
        std::optional<FontChoice> a = fontAnswers_.front();
        fontAnswers_.pop_front();
        if (!a) return false;
        choice = *a;
        return true;
    }

    void QueueFont(std::optional<FontChoice> answer) {
        std::lock_guard lock(mutex_);
        fontAnswers_.push_back(std::move(answer));
    }
    std::vector<FontChoice> FontRequests() const {
        std::lock_guard lock(mutex_);
        return fontRequests_;
    }
    void QueueFile(FileDialogResult r) {
        std::lock_guard lock(mutex_);
        fileAnswers_.push_back(std::move(r));
    }
    void QueueFolder(FolderDialogResult r) {
        std::lock_guard lock(mutex_);
        folderAnswers_.push_back(std::move(r));
    }
    std::vector<FileDialogRequest> FileRequests() const {
        std::lock_guard lock(mutex_);
        return fileRequests_;
    }
    std::vector<std::u16string> FolderTitles() const {
        std::lock_guard lock(mutex_);
        return folderTitles_;
    }
    // Forgets the queued answers and the recorded requests.
    void Clear() {
        std::lock_guard lock(mutex_);
        fileAnswers_.clear();
        folderAnswers_.clear();
        fileRequests_.clear();
        folderTitles_.clear();
        fontAnswers_.clear();
        fontRequests_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::deque<FileDialogResult> fileAnswers_;
    std::deque<FolderDialogResult> folderAnswers_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<std::u16string> folderTitles_;
    std::deque<std::optional<FontChoice>> fontAnswers_;
    std::vector<FontChoice> fontRequests_;
};

}  // namespace kv::platform
