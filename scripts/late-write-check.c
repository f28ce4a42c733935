// A `free` to preload (LD_PRELOAD) that finds writes after free by any code in the process,
// the libraries the address sanitizer cannot see into (GL driver threads, physics) included:
// each freed block whose usable size lies in [LATEWRITE_MIN, LATEWRITE_MAX] (default 100 to
// 136 bytes) is filled with 0xAB and held back while 8192 later ones are freed, then checked
// and really freed. A changed byte prints one LATEWRITE line with the block, its size and the
// bytes found; the process ends with a LATEWRITE summary line.
//   gcc -O2 -shared -fPIC scripts/late-write-check.c -o /tmp/late-write.so -ldl -lpthread
//   LD_PRELOAD=/tmp/late-write.so LATEWRITE_MIN=16 LATEWRITE_MAX=65536 build/release/tests/...
#define _GNU_SOURCE
#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <execinfo.h>

#define RING 8192
static void (*real_free)(void*);
static void* ring[RING];
static size_t ringSize[RING];
static unsigned head, count;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static size_t lo = 100, hi = 136;   // usable sizes watched
static unsigned long checked, bad;

static void check(void* p, size_t n) {
  unsigned char* b = p;
  for (size_t i = 0; i < n; ++i) {
    if (b[i] != 0xAB) {
      char msg[256];
      int len = snprintf(msg, sizeof msg, "LATEWRITE block %p size %zu: byte %zu is 0x%02x (and on:", p, n, i, b[i]);
      write(2, msg, len);
      for (size_t j = i; j < n && j < i + 16; ++j) { len = snprintf(msg, sizeof msg, " %02x", b[j]); write(2, msg, len); }
      write(2, ")\n", 2);
      __sync_fetch_and_add(&bad, 1);
      return;
    }
  }
}

static int ready;
static void setup(void) {
  const char* a = getenv("LATEWRITE_MIN");
  const char* b = getenv("LATEWRITE_MAX");
  if (a) lo = strtoul(a, NULL, 10);
  if (b) hi = strtoul(b, NULL, 10);
  ready = 1;
}
void free(void* p) {
  if (!real_free) real_free = dlsym(RTLD_NEXT, "free");
  if (!ready) setup();
  if (!p) return;
  size_t n = malloc_usable_size(p);
  if (n < lo || n > hi) { real_free(p); return; }
  memset(p, 0xAB, n);
  void* out = NULL; size_t outN = 0;
  pthread_mutex_lock(&lock);
  if (count == RING) {
    out = ring[head]; outN = ringSize[head];
    count--;
  }
  ring[head] = p; ringSize[head] = n;
  head = (head + 1) % RING; count++;
  pthread_mutex_unlock(&lock);
  if (out) { check(out, outN); __sync_fetch_and_add(&checked, 1); real_free(out); }
}

__attribute__((destructor)) static void report(void) {
  char msg[128];
  int len = snprintf(msg, sizeof msg, "LATEWRITE summary: %lu blocks checked, %lu written after free\n", checked, bad);
  write(2, msg, len);
}
