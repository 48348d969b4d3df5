-- wrk script: reads the sales overview of the benchmark's workshop (GET /workshops/{id}/overview). Environment:
-- BENCH_TOKEN, BENCH_WORKSHOP, and BENCH_PERIOD (day, week or month; default month).
wrk.method = "GET"
wrk.path = "/api/v1/workshops/" .. os.getenv("BENCH_WORKSHOP") .. "/overview?period=" ..
    (os.getenv("BENCH_PERIOD") or "month")
wrk.headers["Authorization"] = "Bearer " .. os.getenv("BENCH_TOKEN")

done = function(summary, latency, requests)
  io.write(string.format("non-2xx answers: %d\n", summary.errors.status))
end
