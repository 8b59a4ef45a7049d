/*
 * Shows the contents of an open descriptor, either by copying them to standard output or by giving
 * the descriptor to a pager as its standard input. ShowPaged rewinds first, so the descriptor must
 * be seekable; a pipe fails at once. The parent waits for the pager to end and copies the text
 * itself when the exit status says that none ran.
 */
#include "gnupg-pgp/Pager.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vortalis::pgpcli {

namespace {

bool copyTo(int from, int to)
{
    char buffer[65536];
    while (true) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // write may take fewer bytes than offered: after 1000 of 4096 the next round offers the
        // remaining 3096.
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
        }
    }
}

// $PAGER split at blanks (no shell runs it), else more.
std::vector<std::string> pagerWords()
{
    std::vector<std::string> words;
    const char* pager = std::getenv("PAGER");
    std::string current;
    for (const char* c = pager ? pager : ""; *c; ++c) {
        // Runs of blanks yield no empty words, so "less  -R" gives less and -R. Quotes have no
        // special meaning.
        if (*c == ' ' || *c == '\t') {
            if (!current.empty())
                words.push_back(current);
            current.clear();
        } else {
            current += *c;
        }
    }
    if (!current.empty())
        words.push_back(current);
    if (words.empty())
        words.push_back("more");
    return words;
}

} // namespace

bool ShowPaged(int fd, bool atTerminal)
{
    if (lseek(fd, 0, SEEK_SET) != 0)
        return false;
    if (!atTerminal)
        return copyTo(fd, STDOUT_FILENO);
    // The pager reads its own copy of the descriptor: the file stays unnamed.
    const std::vector<std::string> words = pagerWords();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        dup2(fd, STDIN_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and 127 is the status the parent tests for.
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        // Parent and child share one file offset, so it is set back before copying.
        lseek(fd, 0, SEEK_SET);
        return copyTo(fd, STDOUT_FILENO);  // no pager: the text all the same
    }
    return true;
}

} // namespace vortalis::pgpcli
