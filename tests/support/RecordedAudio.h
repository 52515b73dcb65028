#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"

// A silent audio backend whose record the test reads; the default comes back afterwards.
struct RecordedAudio {
    NullAudioBackend* backend;
    RecordedAudio() {
        auto owned = std::make_unique<NullAudioBackend>();
        backend = owned.get();
        AudioEngine::getInstance().setBackend(std::move(owned));
    }
    ~RecordedAudio() { AudioEngine::getInstance().setBackend(nullptr); }
    RecordedAudio(const RecordedAudio&) = delete;
    RecordedAudio& operator=(const RecordedAudio&) = delete;

    void clearCalls() const { backend->clearCalls(); }

    std::vector<AudioCall> calls(AudioCall::Kind kind) const {
        std::vector<AudioCall> found;
        for (const AudioCall& call : backend->calls())
            if (call.kind == kind) found.push_back(call);
        return found;
    }

    // Content names ("sounds/effect2.ogg") of the calls of that kind, in order.
    std::vector<std::string> contentNames(AudioCall::Kind kind) const {
        std::vector<std::string> names;
        for (const AudioCall& call : calls(kind)) names.push_back(contentName(call.path));
        return names;
    }
    // The located path cut back to the name the game asked for.
    static std::string contentName(const std::string& path) {
        std::size_t start = path.rfind("sounds/");
        return start == std::string::npos ? path : path.substr(start);
    }
};
