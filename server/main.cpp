// tallyvane-server: the command line lives in cli/.
int main() {
    return 0;
}
