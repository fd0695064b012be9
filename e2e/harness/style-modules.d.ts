// Style sheets imported by interface modules that the harnesses bundle.
declare module '*.css';
