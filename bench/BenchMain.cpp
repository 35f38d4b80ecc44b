// Benchmarks live beside this file, one per engine or game module; the main comes from
// benchmark_main.
