# Two entry points: `make run` plays the game headless, `make test` builds and runs every test;
# `make play` shows the game in a desktop window.
# Both install what is missing and configure first.
JOBS ?= $(shell nproc)
RELEASE_DIR ?= build/release
TEST_DIR ?= build/test
TEST_RELEASE_DIR ?= build/test-release
FUZZ_DIR ?= build/fuzz
FUZZ_TESTS_DIR ?= build/fuzz-tests
FUZZ_RUNS ?= 20000
FUZZ_SECONDS ?= 600
FUZZERS := float_table json_text compact_json yaml json_binary property_list lzma text_template expression zlib markup sprite_sheet settings_element html_color video_descriptor record_inheritance png move_frames rating_rules fight_inputs stage_conditions fight_data font_descriptor asset_bundle realtime_frames content_archive bundle_manifest bundle_digests service_answers numbers player_prefs data_texts keychain_store response_head service_settings segment_rows runner_options test_faults locale_name download_address master_config base_config sound_list version_files save_files preferences scene_settings user_storage event_journal golden_checksums script_records entry_conditions collection_ui scrolling_text news_picture client_profile list_screen_layout event_recorder definitions_flatten user_slot_document fight_results game_constants resource_settings secrets_file user_files nickname_rules server_requests server_script server_list session_dispatch player_state probe_replies raid_client raid_result clan_manager clan_raids content_bosses content_quests clan_form_rules report_page grant_pages support_settings content_nodes social_user_data verification_text backup_check_reply backup_archive platform_progress mediation_message ad_settings
ARGS ?=

.PHONY: deps run play test test-release build-test-release bench pictures build-release build-bench build-test fuzz-build fuzz-smoke fuzz fuzz-run fuzz-tests clean

deps:
	@bash tools/install-deps.sh

# The game's tree compiles in unity batches: a fresh build in about half the processor time.
# The test trees build file by file, so that an edit recompiles one file from the compiler cache
# (docs/build_rules.md).
$(RELEASE_DIR)/build.ninja:
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIPOSTE_TESTS=OFF -DRIPOSTE_BENCH=ON \
		-DRIPOSTE_UNITY=ON

$(TEST_DIR)/build.ninja:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIPOSTE_SANITIZE=ON -DRIPOSTE_BENCH=OFF

# The same tests over an optimised build with the developer features: what passes only at one
# speed or one build type shows here before a release.
$(TEST_RELEASE_DIR)/build.ninja:
	cmake -S . -B $(TEST_RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIPOSTE_DEVELOPER=ON -DRIPOSTE_BENCH=OFF

# The game alone: the benchmarks of the same tree build only for `make bench`.
build-release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target riposte

build-bench: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

build-test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)

build-test-release: deps $(TEST_RELEASE_DIR)/build.ninja
	cmake --build $(TEST_RELEASE_DIR) -j $(JOBS)

run: build-release
	./$(RELEASE_DIR)/app/riposte $(ARGS)

play: build-release
	./$(RELEASE_DIR)/app/riposte --window $(ARGS)

# The README's pictures (docs/pictures/), by the commands the picture tests run.
pictures: build-release
	bash tools/readme_pictures.sh ./$(RELEASE_DIR)/app/riposte

# The fuzz smoke run comes first, so CTest's summary stays the last thing printed.
test: build-test fuzz-smoke
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 300

test-release: build-test-release
	cd $(TEST_RELEASE_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The golden checksum list first: the optimised build must play the fixed fight tick for tick as
# the sanitizer build's test does. The heap's trim threshold is fixed, so that a reference does not
# run faster or slower by what ran before it (glibc moves it with the frees it sees), and the cases
# of each program run interleaved. The resident memory after start-up is measured first, in a
# process of its own with the heap as the game runs it: what other cases left in the heap would
# count otherwise.
BENCH_ENV := MALLOC_TRIM_THRESHOLD_=134217728 MALLOC_TOP_PAD_=16777216
bench: build-bench
	./$(RELEASE_DIR)/app/riposte_fight_check assets tests/app/golden/short_fight.xml short 11 \
		tests/app/golden/short_fight_seed11.txt
	@$(RELEASE_DIR)/bench/bench_app_runner --benchmark_filter=BM_ResidentMemory || exit 1
	@for b in $(RELEASE_DIR)/bench/bench_*; do echo "== $$b"; \
	  $(BENCH_ENV) $$b --benchmark_min_time=0.05 --benchmark_enable_random_interleaving=true \
	    --benchmark_filter=-BM_ResidentMemory || exit 1; done

$(FUZZ_DIR)/build.ninja:
	cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++

fuzz-build: deps $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# The test run replays a fixed, seeded number of inputs per reader of outside input, so it is
# the same on every run; `make fuzz FUZZ_SECONDS=600` explores by hand. New inputs go to the
# build folder; fuzz/corpus/ holds the seeds and past findings.
fuzz-smoke: fuzz-build
	@$(MAKE) --no-print-directory fuzz-run FUZZ_LIMIT="-seed=1 -runs=$(FUZZ_RUNS)"

fuzz: fuzz-build
	@$(MAKE) --no-print-directory fuzz-run FUZZ_LIMIT="-max_total_time=$(FUZZ_SECONDS)"

# One target per reader, run side by side; each prints one line when done, its log on failure.
fuzz-run:
	@$(MAKE) --no-print-directory -j $(JOBS) $(addprefix fuzz-run-,$(FUZZERS))

fuzz-run-%:
	@mkdir -p $(FUZZ_DIR)/corpus/$*
	@$(FUZZ_DIR)/fuzz_$* $(FUZZ_LIMIT) -rss_limit_mb=2048 \
	    -artifact_prefix=$(FUZZ_DIR)/ -print_final_stats=0 \
	    $(FUZZ_DIR)/corpus/$* fuzz/corpus/$* 2>$(FUZZ_DIR)/fuzz_$*.log \
	  || { echo "== fuzz_$* ($(FUZZ_LIMIT)) failed:"; tail -n 60 $(FUZZ_DIR)/fuzz_$*.log; exit 1; }
	@echo "== fuzz_$* ($(FUZZ_LIMIT)): $$(tail -n 1 $(FUZZ_DIR)/fuzz_$*.log)"

# The test tree's fuzz targets built with libFuzzer (clang, with the sanitizers), only they and
# the libraries they fuzz, each then replaying its seeds through libFuzzer. `make test` replays
# the same seeds over the sanitizer build's plain replay program; this shows what only clang
# sees. A sanitized program is most of a gigabyte: each goes once replayed, unless FUZZ_KEEP=1.
$(FUZZ_TESTS_DIR)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_TESTS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_COMPILER=clang++ -DRIPOSTE_FUZZ=ON -DRIPOSTE_SANITIZE=ON -DRIPOSTE_BENCH=OFF

fuzz-tests: deps $(FUZZ_TESTS_DIR)/build.ninja
	@cd $(FUZZ_TESTS_DIR) && for t in $$(ctest -L fuzz_seeds -N | sed -n 's/.*fuzz_seeds_//p'); do \
	  cmake --build . -j $(JOBS) --target fuzz_$$t > fuzz_$$t.build.log \
	    || { echo "== fuzz_$$t does not build:"; tail -n 40 fuzz_$$t.build.log; exit 1; }; \
	  ctest -R "^fuzz_seeds_$$t$$" --output-on-failure -Q || exit 1; \
	  echo "== fuzz_$$t: built with clang, seeds replayed"; \
	  [ "$(FUZZ_KEEP)" = 1 ] || rm -f tests/fuzz_$$t; \
	done

clean:
	rm -rf build
