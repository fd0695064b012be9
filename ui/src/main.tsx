import { render } from 'preact';
import { App } from './shell/App';
import './shell/styles.css';

const root = document.getElementById('root');
if (root) render(<App />, root);
