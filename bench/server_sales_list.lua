-- wrk script: reads the first page of the sales history. Environment: BENCH_TOKEN, BENCH_WORKSHOP, and
-- BENCH_QUERY for extra query parameters (for example "&status_not=PENDING").
wrk.method = "GET"
wrk.path = "/api/v1/sales?workshop_id=" .. os.getenv("BENCH_WORKSHOP") .. "&page=1" .. (os.getenv("BENCH_QUERY") or "")
wrk.headers["Authorization"] = "Bearer " .. os.getenv("BENCH_TOKEN")

done = function(summary, latency, requests)
  io.write(string.format("non-2xx answers: %d\n", summary.errors.status))
end
