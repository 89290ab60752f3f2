# What the fuzz scripts (run.sh, mutants/run.sh) know of each target; sourced.

# The fixtures each target starts from, by file name.
seed_patterns() {
  case "$1" in
    load_file) echo "*.inp *.log" ;;
    text_lines) echo "*.inp *.snp *.log" ;;
    collective_load_file) echo "*.snp" ;;
    history) echo "*.log history*.inp year*.inp" ;;
    year_file) echo "*.log history*.inp year*.inp *.year" ;;
    settings) echo "*.ini" ;;
    run_recovery) echo "*.recovery" ;;
    system_file|system_statement) echo "*.syf token_examples.txt" ;;
    system_game) echo "*.syf" ;;
    update_version) echo "CVVersion*.txt" ;;
    update_signature) echo "setup*.bin" ;;
    editable_text) echo "*.syf *.txt *.inp *.out *.log" ;;
    *) echo "*" ;;
  esac
}

# The words each target's inputs are made of (fuzz/dict).
dictionary() {
  case "$1" in
    load_file|history|year_file) echo load_files.dict ;;
    run_recovery) echo recovery.dict ;;
    collective_load_file) echo collective_files.dict ;;
    settings) echo settings.dict ;;
    system_file|system_statement) echo system_files.dict ;;
    system_game) echo system_games.dict ;;
    update_version) echo update_version.dict ;;
  esac
}

# Options of single targets: a whole game plays every statement each coup,
# so its files stay at the size the target reads (fuzz_system_game.cpp), and
# a generated game needs its bytes from the start (libFuzzer would otherwise
# let inputs grow slowly, and short ones make only the plainest games); each
# line of a statement input runs on its own, so a few lines are as good as
# many and take a fraction of the time; a generated settings file has a line
# of an option for every two bytes, and a longer one tries more of them. The
# engine targets touch thousands of features an input: libFuzzer looks each
# one up in its list of rare features, which holds every feature seen up to
# 255 times (a quarter of the time); up to 16 times keeps the list short.
# The year-file targets spent a twentieth of their time there.
# Each target runs in one process, so libFuzzer need not list its corpus
# folder every second for inputs other processes added (5 % of the time,
# a sixth of year_file's).
target_options() {
  case "$1" in
    system_game) echo "-max_len=4096 -len_control=0 -entropic_feature_frequency_threshold=16 -reload=0" ;;
    system_statement) echo "-max_len=512 -entropic_feature_frequency_threshold=16 -reload=0" ;;
    system_file) echo "-entropic_feature_frequency_threshold=16 -reload=0" ;;
    settings) echo "-max_len=512 -len_control=0 -reload=0" ;;
    history|year_file) echo "-entropic_feature_frequency_threshold=16 -reload=0" ;;
    text_lines|run_recovery) echo "-reload=0" ;;
  esac
}

# The clang build with libFuzzer of the tree in $1, in $2. Debug keeps the
# toolkit's and our assertions; -O1 keeps the runs fast.
configure_fuzz_build() {
  cmake -S "$1" -B "$2" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DCORVANE_FUZZ=ON -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
}
