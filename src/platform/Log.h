#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The debug log. Lines go to stderr (at or above the stderr level) and to every sink;
// tests attach a sink to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetStderrLevel(LogLevel level);
    static bool ParseLevel(std::string_view text, LogLevel& out);
    static const char* LevelName(LogLevel level);
};

// Collects log lines while alive; used by tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    int CountContaining(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    int m_sinkId = -1;
};

}  // namespace Velmora::Platform
