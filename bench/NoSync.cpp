// Preloaded by bench/run-bench for one extra measurement only: the same run with the
// syncs turned into no-ops, so the report can say what the syncs cost. Never used
// otherwise.
extern "C" {
int fsync(int) { return 0; }
int fdatasync(int) { return 0; }
int syncfs(int) { return 0; }
}
