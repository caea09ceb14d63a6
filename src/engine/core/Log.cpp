/*
 * Routes log lines through one spdlog logger whose single sink is a distributor, so console, file
 * and capture sinks can come and go while the logger stays the same. Write reaches it through
 * Instance, which builds it on first use. A LogCapture hangs its own sink on that distributor for
 * its lifetime and answers queries from copies of the stored lines.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/ansicolor_sink.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

// The base sink already holds mutex_ when it calls sink_it_, so locking there again would
// deadlock; Snapshot and Clear are called from outside and lock for themselves.
struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;

    std::vector<LogLine> Snapshot() {
        std::lock_guard lock(mutex_);
        return lines;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines.clear();
    }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Critical counts as Error, and whatever lies below warn becomes Info.
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                            : LogLevel::Info;
        // The payload is a view that is valid only during this call, so its text is copied; it is
        // the bare message without the pattern's time and level.
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

namespace {

struct Logger {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks =
        std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::shared_ptr<spdlog::logger> logger;

    Logger() {
        auto colour = std::make_shared<spdlog::sinks::ansicolor_stderr_sink_mt>(
            spdlog::color_mode::automatic);
        console = colour;
        sinks->add_sink(console);
        logger = std::make_shared<spdlog::logger>("larkspin", sinks);
        // Applies to the sinks attached at this moment; one added later, such as the file sink,
        // needs its own pattern.
        logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        logger->set_level(spdlog::level::info);
        // Errors are flushed at once, so they are not left in a buffer if the program dies soon
        // after.
        logger->flush_on(spdlog::level::err);
    }
};

Logger& Instance() {
    static Logger logger;
    return logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Info:
            break;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::OpenFile(const std::filesystem::path& file) {
    auto& l = Instance();
    // Detaching the previous file makes a second call switch files instead of writing to both.
    if (l.file) l.sinks->remove_sink(l.file);
    std::filesystem::create_directories(file.parent_path());
    // The false means append, so earlier contents of the file are kept.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    l.file = sink;
    l.sinks->add_sink(sink);
}

void Log::SetConsole(bool enabled) {
    auto& l = Instance();
    // Removing first keeps repeated enabling from attaching the console twice and doubling its
    // lines.
    l.sinks->remove_sink(l.console);
    if (enabled) l.sinks->add_sink(l.console);
}

void Log::Write(LogLevel level, std::string_view text) {
    // The text is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    Instance().logger->log(ToSpd(level), "{}", text);
}

void Log::Flush() {
    Instance().logger->flush();
}

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Instance().sinks->add_sink(sink_);
}

LogCapture::~LogCapture() {
    Instance().sinks->remove_sink(sink_);
}

std::vector<LogLine> LogCapture::Lines() const {
    return sink_->Snapshot();
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(std::string_view fragment) const {
    auto lines = Lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    sink_->Clear();
}

}  // namespace engine
