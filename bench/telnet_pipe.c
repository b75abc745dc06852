/* The leanest telnet client that can carry a file: the yardstick for the telnetd path.
 *
 *     telnet_pipe PORT [COMMAND ARGS...]
 *
 * Connects to 127.0.0.1:PORT, agrees to BINARY (and SGA) both ways, refuses every other option,
 * and joins the data to COMMAND's standard input and output (0xFF doubled towards the host,
 * IAC IAC taken as one 0xFF from it). Without a command the host's data is counted and dropped.
 * Ends when the connection closes: the host's last lines still arrive after the command has
 * ended. Built with the benchmarks for bench/zmodem_speed.py.
 *
 *     telnet_pipe -l COMMAND ARGS...
 *
 * The same as the host: listens on 127.0.0.1 (its port printed on the first line), takes one
 * connection and joins it to COMMAND with pipes, no pty: a board that sends files itself. */
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

enum { IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240 };
enum { BINARY = 0, SGA = 3 };
enum State { DATA, CMD, OPT, SUB, SUB_IAC };

static int net = -1;

static int write_all(int fd, const unsigned char *p, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return -1;
        p += w, n -= (size_t)w;
    }
    return 0;
}

static int agreed[2][256]; /* [0]: we do it, [1]: the host does it */

static void reply(unsigned char verb, unsigned char opt)
{
    unsigned char r[3] = {IAC, 0, opt};
    int ours = opt == BINARY || opt == SGA;
    int *state = &agreed[verb == DO || verb == DONT ? 0 : 1][opt];
    int on = ours && (verb == DO || verb == WILL);
    if (*state == on + 1) return; /* already so: no answer, or the two sides loop */
    *state = on + 1;
    if (verb == DO) r[1] = ours ? WILL : WONT;
    else if (verb == WILL) r[1] = ours ? DO : DONT;
    else if (verb == DONT) r[1] = WONT;
    else r[1] = DONT;
    if (write_all(net, r, 3) != 0) exit(1);
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: telnet_pipe PORT [COMMAND ARGS...]\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    const int host = strcmp(argv[1], "-l") == 0;
    struct sockaddr_in a = {0};
    a.sin_family = AF_INET;
    a.sin_port = htons(host ? 0 : (unsigned short)atoi(argv[1]));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (host) {
        int listener = socket(AF_INET, SOCK_STREAM, 0);
        socklen_t len = sizeof a;
        if (bind(listener, (struct sockaddr *)&a, sizeof a) != 0 || listen(listener, 1) != 0 ||
            getsockname(listener, (struct sockaddr *)&a, &len) != 0) {
            perror("telnet_pipe: listen");
            return 1;
        }
        printf("%d\n", ntohs(a.sin_port));
        fflush(stdout);
        net = accept(listener, NULL, NULL);
        close(listener);
        if (net < 0) return 1;
    } else {
        net = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(net, (struct sockaddr *)&a, sizeof a) != 0) {
            perror("telnet_pipe: connect");
            return 1;
        }
    }
    int one = 1;
    setsockopt(net, SOL_SOCKET, SO_OOBINLINE, &one, sizeof one);
    const unsigned char ask[] = {IAC, DO, BINARY, IAC, WILL, BINARY};
    agreed[0][BINARY] = agreed[1][BINARY] = 2;
    if (write_all(net, ask, sizeof ask) != 0) return 1;
    int to_child = -1, from_child = -1;
    pid_t child = -1;
    if (argc > 2) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return 1;
        child = fork();
        if (child == 0) {
            dup2(in[0], 0), dup2(out[1], 1);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]), close(net);
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        close(in[0]), close(out[1]);
        to_child = in[1], from_child = out[0];
    }
    static unsigned char buf[1 << 16], data[1 << 16], esc[1 << 17];
    enum State st = DATA;
    unsigned char verb = 0;
    unsigned long long received = 0;
    for (;;) {
        struct pollfd p[2] = {{net, POLLIN, 0}, {from_child, POLLIN, 0}};
        if (poll(p, from_child >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (p[0].revents) {
            ssize_t n = read(net, buf, sizeof buf);
            if (n <= 0) break;
            size_t d = 0;
            for (ssize_t i = 0; i < n; ++i) {
                unsigned char b = buf[i];
                switch (st) {
                case DATA: {
                    const unsigned char *iac = memchr(buf + i, IAC, (size_t)(n - i));
                    size_t run = iac ? (size_t)(iac - (buf + i)) : (size_t)(n - i);
                    memcpy(data + d, buf + i, run);
                    d += run, i += (ssize_t)run;
                    if (iac) st = CMD;
                    break;
                }
                case CMD:
                    if (b == IAC) data[d++] = IAC, st = DATA;
                    else if (b >= WILL && b <= DONT) verb = b, st = OPT;
                    else if (b == SB) st = SUB;
                    else st = DATA;
                    break;
                case OPT: reply(verb, b), st = DATA; break;
                case SUB: if (b == IAC) st = SUB_IAC; break;
                case SUB_IAC: st = b == SE ? DATA : SUB; break;
                }
            }
            received += d;
            if (to_child >= 0 && d > 0 && write_all(to_child, data, d) != 0) close(to_child), to_child = -1;
        }
        if (from_child >= 0 && p[1].revents) {
            ssize_t n = read(from_child, buf, sizeof buf);
            if (n <= 0) {
                close(from_child), from_child = -1;
                continue;
            }
            size_t e = 0;
            for (ssize_t i = 0; i < n; ++i) {
                esc[e++] = buf[i];
                if (buf[i] == IAC) esc[e++] = IAC;
            }
            if (write_all(net, esc, e) != 0) break;
        }
    }
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, NULL, 0);
    }
    if (child < 0) printf("%llu\n", received);
    return 0;
}
