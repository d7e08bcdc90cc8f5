/*
 * Sends each message to stderr when its level reaches the threshold, and to every sink whatever
 * its level. Sinks, ids and threshold live in one shared state. LogCapture is built on this: it
 * adds a sink when constructed and removes it when destroyed.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace Velmora::Platform {

namespace {
struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

// Created on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level >= s.stderrLevel) {
        // The precision bounds the text, since a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    // A sink must not add or remove sinks from inside its call, as that would change the vector
    // during this loop.
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids are not reused, so removing one a second time does nothing.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

// Matches lower case exactly, and leaves out unchanged when the text is unknown.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "info") out = LogLevel::Info;
    else if (text == "warning") out = LogLevel::Warning;
    else if (text == "error") out = LogLevel::Error;
    else return false;
    return true;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a capture cannot be copied. The text is
    // copied because the view may not outlive the call.
    m_sinkId = Log::AddSink([this](LogLevel level, std::string_view text) { m_lines.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Log::RemoveSink(m_sinkId); }

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : m_lines) n += line.level == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }

int LogCapture::CountContaining(std::string_view fragment) const {
    int n = 0;
    // A line counts once, however often the fragment occurs in it.
    for (const Line& line : m_lines) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace Velmora::Platform
