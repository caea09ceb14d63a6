// Defines a function that takes nothing and returns the constant 2.
int High() {
    return 2;
}
