/*
 * Checks a link and hands it to the system's opener as a separate process. Open asks refusal
 * first, then calls launcher_, which is spawn unless replaced. Started processes are remembered in
 * children_ so that reapChildren can collect their exit status without waiting for them.
 */
#include "platform/services/Links.h"

// A browser has no processes to start: there the front-end installs a launcher that asks the
// page to open the link, and until it does every link is refused.
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace tb {

Links::Links() {
    launcher_ = [this](const std::vector<std::string>& argv) { return spawn(argv); };
}

Links::~Links() {
    reapChildren();
}

std::string Links::refusal(std::string_view url) {
    // Unsigned, so bytes of 0x80 and above pass; as negative chars they would count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "it contains a space or a control character";
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    std::size_t rest = 0;
    // substr shortens its count at the end of the string, so a link of under seven characters
    // simply fails to match.
    if (lower(url.substr(0, 7)) == "http://")
        rest = 7;
    else if (lower(url.substr(0, 8)) == "https://")
        rest = 8;
    else
        return "only http and https links are opened";
    std::string_view authority = url.substr(rest);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // After the scheme, "user@host:80/a" is cut to "user@host:80", then "host:80", then "host".
    // Brackets keep their colons: "[a:b]:80" gives "a:b". A missing ']' or a bare ":80" leaves the
    // host empty, which is refused.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        host = close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return "it has no host";
    return {};
}

bool Links::Open(std::string url) {
    if (const std::string why = refusal(url); !why.empty()) {
        logWarning("link refused: '" + url + "': " + why);
        return false;
    }
    if (!launcher_(openerArgv(url))) {
        logWarning("link '" + url + "' could not be opened: the system opener did not start");
        return false;
    }
    return true;
}

bool Links::spawn(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    (void)argv;
    return false;
#else
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Success means only that the process started, not that the link was shown. No shell is
    // involved, so each argument arrives unsplit.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children_.push_back(pid);
    return true;
#endif
}

void Links::reapChildren() {
#ifndef __EMSCRIPTEN__
    // With WNOHANG, waitpid gives 0 for a child still running, which stays listed. A pid (now
    // collected) or -1 (nothing to wait for) removes the entry.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
#endif
}

}  // namespace tb
