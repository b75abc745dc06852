#include "transfer/TransferModel.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace vetra {

std::string FreeFileName(const std::string &name, const std::function<bool(const std::string &)> &taken)
{
    if (!taken(name)) return name;
    const size_t dot = name.rfind('.');
    const bool hasExt = dot != std::string::npos && dot > 0;
    const std::string stem = hasExt ? name.substr(0, dot) : name;
    const std::string ext = hasExt ? name.substr(dot) : "";
    for (int n = 1;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + ext;
        if (!taken(candidate)) return candidate;
    }
}

bool SafeDownloadName(const std::string &name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (unsigned char c : name)
        if (c == '/' || c < 0x20 || c == 0x7F) return false;
    return true;
}

void LrzszReport::Feed(const char *data, size_t len)
{
    for (size_t i = 0; i < len; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            if (!line_.empty()) Line(line_);
            line_.clear();
        } else if (line_.size() < 512) { // a line longer than any report is cut, never grown
            line_.push_back(c);
        }
    }
}

void LrzszReport::Line(const std::string &line)
{
    static constexpr const char *kStarts[] = {"Receiving: ", "Sending: "};
    for (const char *start : kStarts) {
        const std::string s = start;
        // rz puts its "waiting to receive." in front, on the same line.
        if (const size_t at = line.find(s); at != std::string::npos) {
            fileName_ = line.substr(at + s.size());
            bytes_ = total_ = 0;
            ++files_;
            return;
        }
    }
    static constexpr const char *kCounts[] = {"Bytes received:", "Bytes Sent:"};
    for (const char *count : kCounts) {
        const std::string s = count;
        if (line.compare(0, s.size(), s) != 0) continue;
        unsigned long long done = 0, all = 0;
        if (std::sscanf(line.c_str() + s.size(), " %llu/ %llu", &done, &all) == 2) {
            bytes_ = done;
            total_ = all;
        }
        return;
    }
    if (line.find("Security Violation") != std::string::npos) violation_ = true;
    if (line.find("skipped") != std::string::npos) skipped_ = true;
}

void TransferProgressModel::Update(const std::string &fileName, uint64_t bytes, uint64_t total, int64_t nowMs)
{
    if (fileName != fileName_) {
        samples_.clear();
        rate_ = 0;
    }
    fileName_ = fileName;
    bytes_ = bytes;
    total_ = total;
    // The rate over the last three seconds: steady enough to read, quick to follow a change.
    samples_.push_back({nowMs, bytes});
    while (samples_.size() > 2 && nowMs - samples_[1].ms >= 3000) samples_.erase(samples_.begin());
    const Sample &first = samples_.front();
    if (nowMs - first.ms >= 500 && bytes >= first.bytes)
        rate_ = double(bytes - first.bytes) * 1000.0 / double(nowMs - first.ms);
}

std::string SizeText(uint64_t bytes)
{
    char out[32];
    if (bytes < 1024) std::snprintf(out, sizeof out, "%" PRIu64 " B", bytes);
    else if (bytes < (1u << 20)) std::snprintf(out, sizeof out, "%.1f KB", double(bytes) / 1024);
    else if (bytes < (1u << 30)) std::snprintf(out, sizeof out, "%.1f MB", double(bytes) / (1 << 20));
    else std::snprintf(out, sizeof out, "%.1f GB", double(bytes) / (1 << 30));
    return out;
}

std::string TransferProgressModel::bytesText() const
{
    return total_ > 0 ? SizeText(bytes_) + " / " + SizeText(total_) : SizeText(bytes_);
}

std::string TransferProgressModel::rateText() const
{
    return rate_ > 0 ? SizeText(uint64_t(rate_)) + "/s" : "";
}

std::string TransferProgressModel::timeLeftText(const std::string &format) const
{
    if (rate_ <= 0 || total_ == 0 || bytes_ > total_) return "";
    const uint64_t seconds = uint64_t(double(total_ - bytes_) / rate_ + 0.5);
    char clock[48];
    if (seconds >= 3600)
        std::snprintf(clock, sizeof clock, "%" PRIu64 ":%02" PRIu64 ":%02" PRIu64, seconds / 3600, seconds / 60 % 60, seconds % 60);
    else std::snprintf(clock, sizeof clock, "%" PRIu64 ":%02" PRIu64, seconds / 60, seconds % 60);
    std::string out = format;
    if (const size_t at = out.find("%1"); at != std::string::npos) out.replace(at, 2, clock);
    return out;
}

int TransferProgressModel::percent() const
{
    if (total_ == 0) return 0;
    return bytes_ >= total_ ? 100 : int(bytes_ * 100 / total_);
}

} // namespace vetra
